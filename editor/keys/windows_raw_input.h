#pragma once
// The Windows key source: the system's key state, read by GetAsyncKeyState at every query, and
// raw keyboard input registered on the program's window to say when a tick is due. Raw events
// are taken through Qt's native event filter and reduced at once to "a key moved".

#include <QAbstractNativeEventFilter>
#include <QObject>

#include "raw_input_key_state.h"

class QWindow;

namespace porog {

class WindowsRawInput final : public QObject,
                              public QAbstractNativeEventFilter,
                              public RawInputKeyState {
  public:
    // Registers on the first top-level window the program creates.
    WindowsRawInput();
    ~WindowsRawInput() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void registerOn(QWindow& window);

    bool registrationTried_ = false;
};

}  // namespace porog
