#pragma once
// Key state from the key events that reach this program's own windows, for platforms without a
// system-wide key state (Wayland, offscreen). Keys typed into another program are not seen.

#include <QObject>

#include "key_state.h"

namespace porog {

class AppKeyEvents final : public QObject, public KeyState {
  public:
    // Watches every key event of the application from now on.
    AppKeyEvents();
    ~AppKeyEvents() override;

    bool query(int code) override { return table_.query(code); }
    bool anyKeyActive() const override { return table_.anyActive(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    LatchedKeyTable table_;
};

}  // namespace porog
