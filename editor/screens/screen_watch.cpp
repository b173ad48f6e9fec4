#include "screen_watch.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace porog {

ScreenWatch::ScreenWatch(QWidget& window, Fit fit)
    : QObject(&window), window_(window), fit_(std::move(fit)) {
    window_.installEventFilter(this);
}

bool ScreenWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Show && !shown_) {
        // The native window exists by now and is not yet on the screen: the first fit decides the
        // size it appears with.
        shown_ = true;
        if (QWindow* handle = window_.windowHandle()) {
            connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
                watchScreen(screen);
                if (screen) fitTo(FitCause::ScreenChanged, screen->availableGeometry());
            });
        }
        QScreen* screen = window_.screen();
        watchScreen(screen);
        if (screen) {
            available_ = screen->availableGeometry();
            fit_(FitCause::Shown, available_);
        }
    } else if (event->type() == QEvent::Move && shown_ && available_.isValid()) {
        fitTo(FitCause::Moved, available_);
    }
    return false;
}

void ScreenWatch::watchScreen(QScreen* screen) {
    disconnect(availableArea_);
    if (!screen) return;
    availableArea_ = connect(
        screen, &QScreen::availableGeometryChanged, this,
        [this](const QRect& available) { fitTo(FitCause::AvailableAreaChanged, available); });
}

void ScreenWatch::fitTo(FitCause cause, const QRect& available) {
    available_ = available;
    // Qt tells of a new screen in the middle of moving the window there, and would set the size
    // it had before over a size set now; so the fit waits for the event loop, once for all that
    // came together.
    if (pending_) {
        if (cause == FitCause::AvailableAreaChanged) pending_ = cause;
        return;
    }
    pending_ = cause;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const FitCause due = *pending_;
            pending_.reset();
            fit_(due, available_);
        },
        Qt::QueuedConnection);
}

}  // namespace porog
