#pragma once
// The program's single window. It owns the network record, routes every user event and tick to
// the operation that handles it, and then shows what changed in the record.

#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

#include "keys/key_state.h"
#include "locale_number_reader.h"
#include "model/network_state.h"
#include "refusal_messages.h"
#include "screens/screen_watch.h"
#include "screens/window_fit.h"
#include "tick.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace porog {

class BoxWidget;
class DrawingSurface;

class Form1 final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kStatusHeight = 20;
    // The tick's pace for a key source that must be polled. With one that tells when keys move,
    // a tick runs for each key event and for each handled event that writes the record, and
    // Timer1 stands still in between.
    static constexpr int kTickMilliseconds = 1;

    // Hears of the status line each time its text changes or the same refusal happens again, for
    // presenting it besides the screen (to assistive technology). One for the process, none until
    // one is set.
    using StatusListener = void (*)(QLabel& status);
    static void setStatusListener(StatusListener listener) { statusListener_ = listener; }

    Form1(std::unique_ptr<KeyState> keys, QLocale locale = QLocale::system());
    ~Form1() override;

    const NetworkState& state() const { return state_; }
    // For setting up a network from code; call showRecord() afterwards.
    NetworkState& state() { return state_; }
    DrawingSurface& surface() const { return *surface_; }
    // The surface's view: all of it where the screen has room, otherwise the part that fits.
    QScrollArea& surfaceView() const { return *surfaceView_; }
    // A box that is made (madeCellBox and madeLinkBox tell which are).
    BoxWidget& cellBox(int k) const { return *cellBoxes_.at(static_cast<std::size_t>(k)); }
    BoxWidget& linkBox(int s) const { return *linkBoxes_.at(static_cast<std::size_t>(s)); }
    // Only boxes that can be seen or used have a widget: the top box of each stack, which
    // covers the others at their start position, every box the record has moved from there
    // (placed, linked, or removed to the corner), from the first time it moved, and, from just
    // after the first frame, the boxes placing and linking take. Null where a box has none (or
    // the number is out of range).
    BoxWidget* madeCellBox(int k) const;
    BoxWidget* madeLinkBox(int s) const;
    QString statusText() const;
    const QTimer& timer1() const { return timer1_; }

    // Brings every changed box in line with the record, and wakes the tick if the cells have
    // something new to show.
    void showRecord();

  public slots:
    void tick();

  protected:
    bool event(QEvent* event) override;

  private:
    // A key event: its tick runs at once, or as soon as control is back in the event loop.
    void tickForKeyEvent();
    std::optional<std::pair<double, double>> pointerOverBareSurface() const;
    // The pointer's place in the window when the last key went down, if it was over the window.
    std::optional<QPointF> pointerOverWindowAtPress() const;
    // The boxes part of showRecord(), for the tick, which schedules itself afterwards.
    void showChangedBoxes();
    // Makes a tick due on the next pass of the event loop.
    void startTimer1AtZero();
    // After a handler wrote the record: a tick if the cells have something new to show.
    void wakeTickIfPending();
    // After a tick: at the interval for a polled key source; otherwise at once if the tick left
    // something pending, else after the source's rescan delay if it asks for one, else stopped.
    void scheduleTicks();
    void buildControls();
    // The window's size and layout for a screen whose available area is given.
    void fitToScreen(FitCause cause, const QRect& available);
    void showFit(const WindowFit& fit);
    void buildBoxes();
    // What start-up leaves until the window is on the screen.
    void prepareAfterFirstFrame();
    void makeCellBox(int k);
    void makeLinkBox(int s);
    // A box made after others lies where creation in number order would have put it: above
    // lower numbers, below higher ones, and every cell box below every link box.
    void stackInOrder(BoxWidget& box, int position);
    void connectEvents();
    void setStatus(const QString& text);
    void tellStatusChanged();
    // The refusal's message in the status line, or an empty line when nothing was refused.
    void showOutcome(RefusedInput input, const std::optional<Refusal>& refusal,
                     const QString& text = {}, int slot = 0);
    // Explains a text refused as a number with the other decimal mark; false when it is not one.
    bool showOtherDecimalMark(RefusedInput input, const QString& text, bool stillTyping);

    void onCellPressed(int k, Qt::MouseButton button);
    void onCellDoubleClicked(int k);
    void onLinkPressed(int s, Qt::MouseButton button);
    void onLinkDoubleClicked(int s);
    void onFieldEdited(bool threshold, const QString& text);

    NetworkState state_;
    LocaleNumberReader reader_;
    std::unique_ptr<KeyState> keys_;
    DrawingSurface* surface_ = nullptr;
    QScrollArea* surfaceView_ = nullptr;
    std::array<BoxWidget*, kCellBoxes> cellBoxes_{};
    std::array<BoxWidget*, kLinkBoxes> linkBoxes_{};
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QLineEdit* textAct_ = nullptr;
    QLineEdit* tNowAct_ = nullptr;
    QLineEdit* toBegin_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer timer1_;
    // Set for a key source that runs ahead of the pointer movements still queued for the
    // window (the system's key state): N then asks where the pointer is.
    PointerNow pointerNow_;

    static inline StatusListener statusListener_ = nullptr;
};

}  // namespace porog
