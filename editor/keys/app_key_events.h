#pragma once
// Key state from the key events that reach this program's own windows, for platforms without a
// system-wide key state (Wayland, offscreen). Keys typed into another program are not seen.

#include <QObject>

#include "key_state.h"

namespace porog {

class AppKeyEvents final : public QObject, public LatchedKeyState {
  public:
    // Watches every key event of the application from now on.
    AppKeyEvents();
    ~AppKeyEvents() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace porog
