#pragma once
// A line surface that remembers what is on it, for tests of linking without a display.

#include <vector>

#include "editor/line_surface.h"

namespace porog::testing {

struct Line {
    float x1, y1, x2, y2;
    friend bool operator==(const Line&, const Line&) = default;
};

class RecordingSurface final : public LineSurface {
  public:
    void drawLine(float x1, float y1, float x2, float y2) override {
        lines.push_back({x1, y1, x2, y2});
    }
    void clearLines() override { lines.clear(); }
    std::vector<Line> lines;  // what is on the surface now, in drawing order
};

}  // namespace porog::testing
