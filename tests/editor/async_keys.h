#pragma once
// The system's key state as GetAsyncKeyState answers: the key's state at the query (top bit), and
// whether it was pressed since the previous query of it (lowest bit, which the query clears).
// Unlike a latch, nothing is known between queries but what the last answer said. One table for
// the process, since the reader is a plain function.

#include <array>
#include <cstdint>

#include "editor/keys/key_state.h"

namespace porog::testing {

class AsyncKeys {
  public:
    AsyncKeys() { table() = {}; }
    void press(int code) { table().at(index(code)) |= kDown | kPressedSince; }
    void release(int code) { table().at(index(code)) &= static_cast<std::uint16_t>(~kDown); }
    static std::int16_t read(int code) {
        if (code < 0 || code > kLastScannedKey) return 0;
        std::uint16_t& key = table()[index(code)];
        const std::uint16_t answer = key;
        key &= static_cast<std::uint16_t>(~kPressedSince);
        return static_cast<std::int16_t>(answer);
    }

  private:
    static constexpr std::uint16_t kDown = 0x8000;
    static constexpr std::uint16_t kPressedSince = 0x0001;
    static std::size_t index(int code) { return static_cast<std::size_t>(code); }
    static std::array<std::uint16_t, kLastScannedKey + 1>& table() {
        static std::array<std::uint16_t, kLastScannedKey + 1> keys{};
        return keys;
    }
};

}  // namespace porog::testing
