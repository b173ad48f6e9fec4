#pragma once
// What one box on the surface shows: where it is, its colour and the numbers written into it.

#include <array>
#include <cstdint>

#include "colour.h"
#include "limits.h"

namespace porog {

// Text of a box: numbers written one per line. A box never holds more than two lines
// (threshold and activation); a write beyond that is ignored rather than stored out of bounds.
class BoxText {
  public:
    static constexpr int kMaxLines = 2;

    void clear() { count_ = 0; }
    void write(std::int32_t number) {
        if (count_ < kMaxLines) lines_[count_++] = number;
    }
    int lineCount() const { return count_; }
    std::int32_t line(int i) const { return lines_.at(static_cast<std::size_t>(i)); }

    friend bool operator==(const BoxText& a, const BoxText& b) {
        if (a.count_ != b.count_) return false;
        for (int i = 0; i < a.count_; ++i)
            if (a.lines_[i] != b.lines_[i]) return false;
        return true;
    }

  private:
    std::array<std::int32_t, kMaxLines> lines_{};
    int count_ = 0;
};

struct BoxState {
    float left = 0.0F;
    float top = 0.0F;
    float size = 0.0F;  // width and height alike
    Rgb background;
    BoxText text;
    bool isFree() const { return left == kFreeBoxLeft; }
    friend bool operator==(const BoxState&, const BoxState&) = default;
};

}  // namespace porog
