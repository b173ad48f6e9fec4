#pragma once
// The system-wide key state under X11: raw key events of every device, selected on the root
// window through XInput 2 and kept in a local table. Nothing is asked of the X server per tick,
// so an idle program costs nothing here; keys reach it whichever window has the focus.

#include <QObject>
#include <array>
#include <cstdint>
#include <memory>

#include "key_state.h"

class QSocketNotifier;
struct _XDisplay;

namespace porog {

class X11KeyState final : public QObject, public LatchedKeyState {
  public:
    // Nothing when there is no X display or it lacks XInput 2.
    static std::unique_ptr<X11KeyState> open();
    ~X11KeyState() override;

  private:
    explicit X11KeyState(_XDisplay* display, int opcode);
    void readEvents();

    _XDisplay* display_;
    int xiOpcode_;
    std::array<std::uint8_t, 256> codeOfKeycode_{};  // X keycode -> virtual-key code, 0 if none
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace porog
