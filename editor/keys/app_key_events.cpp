#include "app_key_events.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "virtual_keys.h"

namespace porog {

namespace {

int virtualKeyOfQtEvent(const QKeyEvent& event) {
    return virtualKeyOfQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

}  // namespace

AppKeyEvents::AppKeyEvents() {
    QCoreApplication::instance()->installEventFilter(this);
}

AppKeyEvents::~AppKeyEvents() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void AppKeyEvents::takeKey(const QKeyEvent& event) {
    if (event.isAutoRepeat()) return;
    const bool pressed = event.type() == QEvent::KeyPress;
    const auto physical = static_cast<int>(event.nativeScanCode());
    if (physical <= 0 || physical >= kPhysicalKeys) {
        // No physical key reported (synthesised events): the key as Qt names it.
        if (const int code = virtualKeyOfQtEvent(event); code != 0) {
            if (pressed)
                press(code);
            else
                release(code);
        }
        return;
    }
    if (!pressed) {
        releaseKey(physical);
        return;
    }
    const int byPlace = virtualKeyOfKeycode(static_cast<unsigned>(physical));
    pressKey(physical, byPlace != 0 ? byPlace : virtualKeyOfQtEvent(event));
}

bool AppKeyEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            takeKey(static_cast<const QKeyEvent&>(*event));
            break;
        // Once the keyboard goes elsewhere, the releases of the keys down now go elsewhere too.
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationDeactivate:
            releaseAll();
            break;
        case QEvent::ApplicationStateChange:
            if (static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() !=
                Qt::ApplicationActive)
                releaseAll();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace porog
