#pragma once
// Where link lines are drawn: the window's persistent image, or a recorder in tests.

namespace porog {

class LineSurface {
  public:
    virtual ~LineSurface() = default;
    virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
    // Erases every line; boxes are not part of the surface and stay.
    virtual void clearLines() = 0;
};

}  // namespace porog
