#pragma once
// One numbered box on the surface: shows a BoxState and reports presses with its number.

#include <QWidget>

#include "box_number_glyphs.h"
#include "model/box_state.h"

namespace porog {

// A box came onto the surface, went back to the corner, or shows other numbers or colours.
enum class BoxChange { Placed, Freed, Reshown };

class BoxWidget final : public QWidget {
    Q_OBJECT
  public:
    // Hears of every change a box shows, for presenting the boxes in another way than on the
    // screen (to assistive technology). One for the process, none until one is set.
    using ChangeListener = void (*)(BoxWidget& box, BoxChange change);
    static void setChangeListener(ChangeListener listener) { changeListener_ = listener; }
    // The digits' glyphs, shaped once for every box (the boxes share one font); until they are
    // given, or where they do not fit a box's screen, numbers are laid out as text.
    static void setNumberGlyphs(std::optional<BoxNumberGlyphs> glyphs) {
        numberGlyphs_ = std::move(glyphs);
    }

    // `topOfStack`: the last box of its kind, which lies over all the free ones.
    BoxWidget(int number, bool topOfStack, QWidget* parent);

    int number() const { return number_; }
    // Brings the widget in line with the record; repaints, and tells the listener, only when
    // something it shows changed.
    // `underStackTop`: the box lies under the top box of its stack, where no pixel of it shows.
    // It is then kept just off the surface instead: a box that leaves the stack has no place
    // to repaint behind it, and moving a box there costs nothing to paint either.
    void showState(const BoxState& state, bool underStackTop);
    // For a change in what the box stands for that its looks do not show (a link's weight).
    void tellChanged(BoxChange change);
    const BoxText& text() const { return text_; }
    QColor background() const;

  signals:
    void pressed(int number, Qt::MouseButton button);
    void doubleClicked(int number);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A double-click is its own event, not a second press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The wheel scrolls the surface's view, over a box as over the bare surface.
    void wheelEvent(QWheelEvent* event) override;

  private:
    // Qt delivers the second press of a double-click as a press and then the double-click at
    // once. A press is therefore handled from the event queue, after any double-click that
    // follows it has had the chance to take its place.
    void deliverPress(int serial, Qt::MouseButton button);
    void tellQtWhetherOpaque();

    static inline ChangeListener changeListener_ = nullptr;
    static inline std::optional<BoxNumberGlyphs> numberGlyphs_;

    int number_;
    bool topOfStack_;
    int pressSerial_ = 0;
    int replacedSerial_ = -1;
    bool placed_ = false;
    Rgb background_{};
    BoxText text_;
};

}  // namespace porog
