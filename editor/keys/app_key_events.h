#pragma once
// Key state from the key events that reach this program's own windows, for platforms without a
// system-wide key state (Wayland, offscreen). Keys typed into another program are not seen.
//
// Keys are told apart by the physical key the platform reports (the XKB keycode, as native scan
// code), so a release frees the code its press set whatever modifiers or layout changed in
// between, and letters count by their place whatever the layout writes there.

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
