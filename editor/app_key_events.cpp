/*
 * Feeds the key table that the class's queries read: an event filter on the application object
 * turns presses and releases into key codes. The filter only observes, so the events still reach
 * their widgets.
 */
#include "app_key_events.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "virtual_keys.h"

namespace porog {

namespace {

int virtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Qt marks a keypad digit only by this modifier; keypad 5 gives 96 + 5 = 101.
    if (event.modifiers().testFlag(Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    return virtualKeyOfQtKey(key);
}

}  // namespace

AppKeyEvents::AppKeyEvents() {
    QCoreApplication::instance()->installEventFilter(this);
}

AppKeyEvents::~AppKeyEvents() {
    // The application object may already be gone by now.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool AppKeyEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
        // Auto-repeat is skipped because its releases would make a held key look let go.
        if (const int code = virtualKeyOf(keyEvent); code != 0 && !keyEvent.isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                table_.press(code);
            else
                table_.release(code);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace porog
