#pragma once
// What the key-source tests on a private Xvfb share: the server, and waiting for and reading what
// a source took in.

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

#include "editor/keys/key_state.h"
#include "x_session.h"

namespace porog::testing {

// The test program's server, set up by its main() before the application.
inline e2e::XServer* server = nullptr;

// The codes a scan would find now (the query also clears what was only latched).
inline std::vector<int> activeCodes(KeyState& keys) {
    std::vector<int> codes;
    for (int code = kFirstScannedKey; code <= kLastScannedKey; ++code)
        if (keys.query(code)) codes.push_back(code);
    return codes;
}

// Runs the event loop until the condition holds or the time is up, sleeping while nothing comes
// (a spinning wait would take the processor from the X server it waits for).
inline bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(timeout);
    while (!condition() && timer.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}

}  // namespace porog::testing
