#include "box_widget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "box_font.h"
#include "system_colours.h"

namespace porog {

namespace {
QColor toQColor(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}
}  // namespace

BoxWidget::BoxWidget(int number, bool topOfStack, QWidget* parent)
    : QWidget(parent), number_(number), topOfStack_(topOfStack) {
    // Pointer movement over a box is not movement over the bare surface.
    setAttribute(Qt::WA_NoMousePropagation);
    tellQtWhetherOpaque();
    setFont(boxFont());
}

// Every box paints all of its pixels, so whether Qt takes a box for opaque changes no pixel: it
// only spares painting what lies under the box. It has a price: after any box moves, Qt works out
// the surface's opaque region again, as the union of every box it takes for opaque. So only the
// boxes worth sparing are opaque: placed ones, and the top box of each stack. The free boxes
// under it are kept off the surface and never painted.
void BoxWidget::tellQtWhetherOpaque() {
    setAttribute(Qt::WA_OpaquePaintEvent, placed_ || topOfStack_);
}

QColor BoxWidget::background() const {
    return toQColor(background_);
}

void BoxWidget::showState(const BoxState& state, bool underStackTop) {
    const int size = static_cast<int>(state.size);
    const QRect geometry = underStackTop && !topOfStack_
                               ? QRect(-size, -size, size, size)
                               : QRect(static_cast<int>(std::lround(state.left)),
                                       static_cast<int>(std::lround(state.top)), size, size);
    if (this->geometry() != geometry) setGeometry(geometry);
    const bool placed = !state.isFree();
    const bool looksTheSame = background_ == state.background && text_ == state.text;
    if (placed != placed_) {
        placed_ = placed;
        tellQtWhetherOpaque();
        tellChanged(placed ? BoxChange::Placed : BoxChange::Freed);
    } else if (placed && !looksTheSame) {
        tellChanged(BoxChange::Reshown);
    }
    if (looksTheSame) return;
    background_ = state.background;
    text_ = state.text;
    update();
}

void BoxWidget::tellChanged(BoxChange change) {
    if (changeListener_) changeListener_(*this, change);
}

void BoxWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The frame as the whole box filled, and the inside over it: a pen would straddle the edge
    // and, at two device pixels to one, spill half a pixel inwards.
    painter.fillRect(rect(), QColor(128, 128, 128));
    painter.fillRect(rect().adjusted(1, 1, -1, -1), toQColor(background_));
    // An empty box needs no font: its engine is loaded only when there is something to write.
    if (text_.lineCount() == 0) return;
    painter.setPen(toQColor(windowTextColour()));
    const bool shaped = numberGlyphs_ && numberGlyphs_->fits(*this);
    // With the glyphs shaped, the metrics measured then serve too: asking the font for them
    // again looks its engine up at every paint.
    const NumberLineMetrics lines =
        shaped ? numberGlyphs_->lineMetrics() : numberLineMetrics(font());
    int y = 1 + lines.ascent;
    for (int i = 0; i < text_.lineCount(); ++i) {
        if (shaped)
            painter.drawGlyphRun(QPointF(), numberGlyphs_->run(text_.line(i), QPointF(2, y)));
        else
            painter.drawText(2, y, QString::number(text_.line(i)));
        y += lines.lineHeight;
    }
}

void BoxWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const int serial = ++pressSerial_;
    const Qt::MouseButton button = event->button();
    QMetaObject::invokeMethod(
        this, [this, serial, button] { deliverPress(serial, button); }, Qt::QueuedConnection);
}

void BoxWidget::deliverPress(int serial, Qt::MouseButton button) {
    if (serial != replacedSerial_) emit pressed(number_, button);
}

void BoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void BoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    replacedSerial_ = pressSerial_;
    emit doubleClicked(number_);
}

void BoxWidget::wheelEvent(QWheelEvent* event) {
    // A box keeps pointer events from the surface (they are not movement over the bare surface),
    // and Qt counts the wheel among them. So the box passes it up itself, as Qt would, until a
    // widget takes it: the surface's view, which scrolls.
    event->ignore();
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        QWheelEvent passed(mapTo(widget, event->position()), event->globalPosition(),
                           event->pixelDelta(), event->angleDelta(), event->buttons(),
                           event->modifiers(), event->phase(), event->inverted(), event->source());
        QCoreApplication::sendEvent(widget, &passed);
        if (passed.isAccepted()) {
            event->accept();
            return;
        }
        if (widget->isWindow()) return;
    }
}

}  // namespace porog
