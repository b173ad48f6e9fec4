#pragma once
// The window's drawing surface: a persistent image the link lines are drawn into, beneath the
// boxes, and the source of right presses and pointer movement over the bare surface. The image
// holds device pixels at the screen's ratio, so lines stay one sharp logical pixel wide on a
// high-density screen instead of being blown up from a 940 x 811 picture.
//
// No image exists until the first line is drawn: until then the surface is its colour alone.
// The image keeps the screen's own pixel format: one byte a pixel would hold the two greys in a
// quarter of the memory, but Qt converts such an image pixel by pixel whenever it is painted,
// about eighteen times the instructions of a plain copy, and a new line repaints its whole span.

#include <QImage>
#include <QWidget>

#include "line_surface.h"

namespace porog {

class DrawingSurface final : public QWidget, public LineSurface {
    Q_OBJECT
  public:
    static constexpr int kWidth = 940;
    static constexpr int kHeight = 811;

    explicit DrawingSurface(QWidget* parent);

    void drawLine(float x1, float y1, float x2, float y2) override;
    void clearLines() override;
    // In device pixels, carrying the screen's device pixel ratio; null while no line was drawn.
    const QImage& image() const { return image_; }
    // The surface's colour where no line is, as the image holds it and as the screen shows it.
    static QRgb surfaceColour();

  signals:
    void rightPressed(QPointF position);
    void pointerMoved(QPointF position);
    // Once, from the first paint: the window's first frame is under way.
    void firstPainted();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // A double-click on the bare surface does nothing (by default Qt would take it as a press).
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    // The window may move to a screen with another ratio: the lines drawn so far are carried over
    // pixel for pixel (no smoothing), and later lines are drawn at the new ratio. Nothing is done,
    // and nothing repainted, while the ratio stays the same.
    void followDevicePixelRatio();
    // The image, made at the screen's ratio the first time a line needs it.
    QImage& lineImage();

    QImage image_;
    bool painted_ = false;
};

}  // namespace porog
