#include "app_key_events.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "keymap_codes.h"
#include "virtual_keys.h"

namespace porog {

namespace {

int virtualKeyOfQtEvent(const QKeyEvent& event) {
    return virtualKeyOfQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

// The code of the keysym the key gives now (X11 and Wayland report it as the native virtual
// key), or of the Qt key where the platform reports none.
int keysymCodeOfEvent(const QKeyEvent& event) {
    const quint32 keysym = event.nativeVirtualKey();
    return keysym != 0 ? codeOfKeysym(keysym) : virtualKeyOfQtEvent(event);
}

// A character that is not a letter: Qt names such keys by their character, and the keys that
// write none (Qt::Key_unknown among them) by codes from Qt::Key_Escape on.
bool writesNonLetter(const QKeyEvent& event) {
    const int key = event.key();
    return key > 0 && key < Qt::Key_Escape && !QChar::isLetter(static_cast<char32_t>(key));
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
    pressKey(physical, codeOfKeyEvent(virtualKeyOfKeycode(static_cast<unsigned>(physical)),
                                      keysymCodeOfEvent(event), writesNonLetter(event)));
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
