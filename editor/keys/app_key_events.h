#pragma once
// Key state from the key events that reach this program's own windows, for platforms without a
// system-wide key state (Wayland, offscreen). Keys typed into another program are not seen.
//
// Keys are told apart by the physical key the platform reports (the XKB keycode, as native scan
// code), so a release frees the code its press set whatever modifiers or layout changed in
// between. A key's code is decided by the rules the X11 source applies to the keymap: by the
// Latin letter the layout writes on it, or by its place where it writes none.

#include <QObject>

#include "key_state.h"

class QKeyEvent;

namespace porog {

class AppKeyEvents final : public QObject, public LatchedKeyState {
  public:
    // Watches every key event of the application from now on.
    AppKeyEvents();
    ~AppKeyEvents() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void takeKey(const QKeyEvent& event);
};

}  // namespace porog
