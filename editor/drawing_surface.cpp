#include "drawing_surface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace porog {

namespace {
const QColor kSurfaceColour(240, 240, 240);
const QColor kLineColour(0, 0, 0);
}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent)
    : QWidget(parent), image_(kWidth, kHeight, QImage::Format_RGB32) {
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    image_.fill(kSurfaceColour);
}

void DrawingSurface::drawLine(float x1, float y1, float x2, float y2) {
    const QLineF line(x1, y1, x2, y2);
    {
        QPainter painter(&image_);
        painter.setPen(QPen(kLineColour, 1));
        if (line.p1() == line.p2())
            painter.drawPoint(line.p1());
        else
            painter.drawLine(line);
    }
    update(QRectF(line.p1(), line.p2()).normalized().toAlignedRect().adjusted(-2, -2, 2, 2));
}

void DrawingSurface::clearLines() {
    image_.fill(kSurfaceColour);
    update();
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) emit rightPressed(event->position());
}

void DrawingSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) emit pointerMoved(event->position());
}

}  // namespace porog
