#pragma once
// One numbered box on the surface: shows a BoxState and reports presses with its number.

#include <QWidget>

#include "model/box_state.h"

namespace porog {

class BoxWidget final : public QWidget {
    Q_OBJECT
  public:
    BoxWidget(int number, QWidget* parent);

    int number() const { return number_; }
    // Brings the widget in line with the record; repaints only when something it shows changed.
    void showState(const BoxState& state);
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

  private:
    int number_;
    Rgb background_{};
    BoxText text_;
};

}  // namespace porog
