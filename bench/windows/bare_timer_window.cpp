// A bare Qt window with an empty 1 ms precise timer: what a window polling the keys every
// millisecond costs before it does anything. With --no-timer, the same window without it: the
// floor that Wine and Qt set for any idle window.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_timer_window"));
    window.resize(940, 811);
    window.show();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [] {});
    if (!QCoreApplication::arguments().contains(QStringLiteral("--no-timer"))) tick.start();
    return app.exec();
}
