/*
 * Keeps the link lines in an image and copies the exposed part of it to the screen at each paint.
 * Drawing, clearing and painting first bring an existing image to the screen's current pixel
 * ratio, so the image and the widget agree on scale. Mouse events are passed on as signals in
 * logical coordinates.
 */
#include "drawing_surface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <utility>

namespace porog {

namespace {
const QColor kSurfaceColour(240, 240, 240);
const QColor kLineColour(0, 0, 0);

QImage blankImage(qreal ratio) {
    // Rounded up so that a fractional ratio leaves no uncovered edge: at 1.25 the image is 1175 by
    // 1014 pixels, the height coming from 1013.75.
    QImage image(qCeil(DrawingSurface::kWidth * ratio), qCeil(DrawingSurface::kHeight * ratio),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kSurfaceColour);
    return image;
}
}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    // Qt then paints no background first, so paintEvent must fill the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports movement only while a button is held.
    setMouseTracking(true);
}

QRgb DrawingSurface::surfaceColour() {
    return kSurfaceColour.rgb();
}

QImage& DrawingSurface::lineImage() {
    if (image_.isNull())
        image_ = blankImage(devicePixelRatioF());
    else
        followDevicePixelRatio();
    return image_;
}

void DrawingSurface::followDevicePixelRatio() {
    const qreal ratio = devicePixelRatioF();
    if (image_.isNull() || ratio == image_.devicePixelRatio()) return;
    QImage image = blankImage(ratio);
    {
        // The inner scope ends the painter before the image it paints on is moved into place.
        QPainter painter(&image);
        painter.drawImage(QRectF(0, 0, kWidth, kHeight), image_);
    }
    image_ = std::move(image);
    update();
}

bool DrawingSurface::event(QEvent* event) {
    // The screen's ratio reaches the widgets as a screen change (Qt 6.4 and later) and, since
    // Qt 6.6, also as a change of ratio; whichever comes first does the work.
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    )
        followDevicePixelRatio();
    return QWidget::event(event);
}

void DrawingSurface::drawLine(float x1, float y1, float x2, float y2) {
    const QLineF line(x1, y1, x2, y2);
    {
        QPainter painter(&lineImage());
        painter.setPen(QPen(kLineColour, 1));
        // A line whose ends coincide is drawn as a point, so that it still leaves a mark.
        if (line.p1() == line.p2())
            painter.drawPoint(line.p1());
        else
            painter.drawLine(line);
    }
    // The ends may come in either order, so the rectangle is normalized. The margin covers the
    // pen's width and keeps a level or upright line from giving an empty area: from (10, 20) to
    // (4, 8), the repaint spans 2 to 12 across and 6 to 22 down.
    update(QRectF(line.p1(), line.p2()).normalized().toAlignedRect().adjusted(-2, -2, 2, 2));
}

void DrawingSurface::clearLines() {
    // Nothing to erase before the first line; afterwards the image is kept for the next ones.
    if (image_.isNull()) return;
    followDevicePixelRatio();
    image_.fill(kSurfaceColour);
    update();
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
    if (!std::exchange(painted_, true)) emit firstPainted();
    followDevicePixelRatio();
    const QRectF area = event->rect();
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(area, kSurfaceColour);
        return;
    }
    const qreal ratio = image_.devicePixelRatio();
    // The target is in logical pixels, the source in image pixels: at ratio 2, a 30 by 40 area at
    // (10, 20) is read from 60 by 80 pixels at (20, 40).
    painter.drawImage(area, image_, QRectF(area.topLeft() * ratio, area.size() * ratio));
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) emit rightPressed(event->position());
}

void DrawingSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
    // While a button is held, Qt keeps sending moves from outside the widget; those are dropped.
    if (rect().contains(event->position().toPoint())) emit pointerMoved(event->position());
}

}  // namespace porog
