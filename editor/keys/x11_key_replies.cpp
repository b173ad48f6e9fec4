#include "x11_key_replies.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>

namespace porog {

namespace {

// Reads the reply front to back; a read past its end fails and every later one fails too.
class ReplyReader {
  public:
    explicit ReplyReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t at() const { return at_; }

    template <typename Value>
    Value read(std::size_t offset) {
        Value value{};
        if (!ok_ || offset > bytes_.size() || bytes_.size() - offset < sizeof(Value)) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, bytes_.data() + offset, sizeof(Value));
        return value;
    }
    template <typename Value>
    Value next() {
        const Value value = read<Value>(at_);
        skip(sizeof(Value));
        return value;
    }
    void skip(std::size_t count) {
        if (!ok_ || count > bytes_.size() - at_)
            ok_ = false;
        else
            at_ += count;
    }
    void seek(std::size_t offset) {
        if (offset > bytes_.size())
            ok_ = false;
        else if (ok_)
            at_ = offset;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// XKB's part bits in GetMap and GetNames.
constexpr std::uint16_t kKeyTypesPart = 1U << 0;
constexpr std::uint16_t kKeySymsPart = 1U << 1;
constexpr std::uint32_t kKeyNamesPart = 1U << 9;

// A keymap has fewer key types than this: the reply counts them in a byte.
constexpr int kKeyTypes = 256;

constexpr std::size_t kGetMapHeader = 40;
constexpr std::size_t kGetNamesHeader = 32;
constexpr std::size_t kQueryDeviceHeader = 32;
constexpr std::uint16_t kSlaveKeyboard = 4;

}  // namespace

bool readKeymapSyms(std::span<const std::uint8_t> reply, Keymap& keymap) {
    ReplyReader in(reply);
    const auto present = in.read<std::uint16_t>(12);
    const auto firstType = in.read<std::uint8_t>(14);
    const auto types = in.read<std::uint8_t>(15);
    const auto firstKey = in.read<std::uint8_t>(17);
    const auto keys = in.read<std::uint8_t>(20);
    if (!in.ok() || (present & kKeySymsPart) == 0 || (present & kKeyTypesPart) == 0 ||
        firstType != 0)
        return false;
    // The levels of each type, which a key's groups refer to by number.
    std::array<std::uint8_t, kKeyTypes> typeLevels{};
    in.seek(kGetMapHeader);
    for (int type = 0; type < types; ++type) {
        in.skip(4);  // its modifiers
        typeLevels[static_cast<std::size_t>(type)] = in.next<std::uint8_t>();
        const auto entries = in.next<std::uint8_t>();
        const auto preserves = in.next<std::uint8_t>();
        in.skip(1);
        in.skip(std::size_t{entries} * (preserves ? 12 : 8));
    }
    Keymap read = keymap;
    for (int key = 0; key < keys; ++key) {
        std::array<std::uint8_t, kKeymapGroups> groupTypes{};
        for (std::uint8_t& type : groupTypes) type = in.next<std::uint8_t>();
        const int groups = in.next<std::uint8_t>() & 0x0F;
        const int width = in.next<std::uint8_t>();
        const int syms = in.next<std::uint16_t>();
        const std::size_t symsAt = in.at();
        in.skip(std::size_t(syms) * 4);
        if (!in.ok()) return false;
        const int keycode = firstKey + key;
        if (keycode >= kKeycodes) continue;
        KeymapKey& entry = read[static_cast<std::size_t>(keycode)];
        entry.keysyms = {};
        for (int group = 0; group < std::min(groups, kKeymapGroups); ++group) {
            const int levels = std::min<int>(
                typeLevels[groupTypes[static_cast<std::size_t>(group)]], kKeymapLevels);
            for (int level = 0; level < std::min(levels, width); ++level) {
                const int index = group * width + level;
                if (index >= syms) continue;
                entry.keysyms[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)] =
                    in.read<std::uint32_t>(symsAt + std::size_t(index) * 4);
            }
        }
    }
    keymap = read;
    return true;
}

bool readKeymapNames(std::span<const std::uint8_t> reply, Keymap& keymap) {
    ReplyReader in(reply);
    const auto which = in.read<std::uint32_t>(8);
    const auto firstKey = in.read<std::uint8_t>(18);
    const auto keys = in.read<std::uint8_t>(19);
    // The key names come first only when nothing else was sent with them.
    if (!in.ok() || which != kKeyNamesPart) return false;
    in.seek(kGetNamesHeader);
    const std::size_t namesAt = in.at();
    in.skip(std::size_t{keys} * 4);
    if (!in.ok()) return false;
    for (int key = 0; key < keys && firstKey + key < kKeycodes; ++key)
        std::memcpy(keymap[static_cast<std::size_t>(firstKey + key)].name.data(),
                    reply.data() + namesAt + std::size_t(key) * 4, 4);
    return true;
}

std::vector<int> enabledSlaveKeyboards(std::span<const std::uint8_t> reply) {
    std::vector<int> keyboards;
    ReplyReader in(reply);
    const auto devices = in.read<std::uint16_t>(8);
    in.seek(kQueryDeviceHeader);
    for (int i = 0; i < devices; ++i) {
        const auto device = in.next<std::uint16_t>();
        const auto use = in.next<std::uint16_t>();
        in.skip(2);  // the master it is attached to
        const auto classes = in.next<std::uint16_t>();
        const auto nameLength = in.next<std::uint16_t>();
        const auto enabled = in.next<std::uint8_t>();
        in.skip(1);
        in.skip((std::size_t{nameLength} + 3) / 4 * 4);
        // Each class gives its length in words, its own header included.
        for (int c = 0; c < classes && in.ok(); ++c)
            in.skip(std::size_t{in.read<std::uint16_t>(in.at() + 2)} * 4);
        if (!in.ok()) break;
        if (use == kSlaveKeyboard && enabled) keyboards.push_back(device);
    }
    return keyboards;
}

}  // namespace porog
