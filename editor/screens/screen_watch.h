#pragma once
// Tells the window when to fit itself to its screen again: when it is first shown, when it moves
// to another screen, when that screen's available area changes (a new resolution, a panel), and
// when it has moved, since that is when the window system has told the size of the frame it puts
// around the window.

#include <QMetaObject>
#include <QObject>
#include <QRect>
#include <functional>
#include <optional>

class QScreen;
class QWidget;

namespace porog {

enum class FitCause {
    Shown,
    ScreenChanged,
    AvailableAreaChanged,
    Moved,
};

class ScreenWatch final : public QObject {
  public:
    // `fit` gets the available area of the screen the window is on.
    using Fit = std::function<void(FitCause, const QRect& available)>;
    ScreenWatch(QWidget& window, Fit fit);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watchScreen(QScreen* screen);
    void fitTo(FitCause cause, const QRect& available);

    QWidget& window_;
    Fit fit_;
    bool shown_ = false;
    QMetaObject::Connection availableArea_;
    QRect available_;  // of the screen the window is on, as last told
    std::optional<FitCause> pending_;
};

}  // namespace porog
