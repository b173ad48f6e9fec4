// The floor for the idle measurements (bench/idle_wakeups.sh, and under Wine
// bench/windows/idle_wakeups_wine.sh): a bare Qt Widgets window of the program's size and caption,
// with an empty 1 ms precise timer, which is what a window costs that polls every millisecond and
// does nothing else. With --no-timer, the same window without it: what any idle window costs.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.resize(940, 811);
    window.show();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [] {});
    if (!QCoreApplication::arguments().contains(QStringLiteral("--no-timer"))) tick.start(1);
    return app.exec();
}
