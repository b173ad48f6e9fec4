#include "app_key_events.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "virtual_keys.h"

namespace porog {

namespace {

// The keypad has codes of its own; Qt tells its keys apart only by a modifier.
int keypadVirtualKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
    switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            return 0;
    }
}

int virtualKeyOf(const QKeyEvent& event) {
    if (event.modifiers().testFlag(Qt::KeypadModifier))
        if (const int code = keypadVirtualKey(event.key()); code != 0) return code;
    return virtualKeyOfQtKey(event.key());
}

}  // namespace

AppKeyEvents::AppKeyEvents() {
    QCoreApplication::instance()->installEventFilter(this);
}

AppKeyEvents::~AppKeyEvents() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool AppKeyEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
        if (const int code = virtualKeyOf(keyEvent); code != 0 && !keyEvent.isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                press(code);
            else
                release(code);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace porog
