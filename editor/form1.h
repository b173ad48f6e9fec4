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
#include "tick.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace porog {

class BoxWidget;
class DrawingSurface;

class Form1 final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kStatusHeight = 20;
    // The tick's pace while something stays pending; with a key source that tells when keys
    // move, Timer1 stands still while nothing is.
    static constexpr int kTickMilliseconds = 1;

    Form1(std::unique_ptr<KeyState> keys, QLocale locale = QLocale::system());
    ~Form1() override;

    const NetworkState& state() const { return state_; }
    // For setting up a network from code; call showRecord() afterwards.
    NetworkState& state() { return state_; }
    DrawingSurface& surface() const { return *surface_; }
    BoxWidget& cellBox(int k) const { return *cellBoxes_.at(static_cast<std::size_t>(k)); }
    BoxWidget& linkBox(int s) const { return *linkBoxes_.at(static_cast<std::size_t>(s)); }
    QString statusText() const;
    const QTimer& timer1() const { return timer1_; }

    // Brings every changed box in line with the record, and wakes the tick if the cells have
    // something new to show.
    void showRecord();

  public slots:
    void tick();

  private:
    // A key event: its tick runs at once, or as soon as control is back in the event loop.
    void keyEventTaken();
    std::optional<std::pair<double, double>> pointerOverBareSurface() const;
    // The boxes part of showRecord(), for the tick, which schedules itself afterwards.
    void showChangedBoxes();
    void tickAtOnce();
    // After a handler wrote the record: a tick if the cells have something new to show.
    void wakeTickIfPending();
    // After a tick: on at the interval while something is pending (always, for a polled key
    // source), otherwise stopped.
    void scheduleTicks();
    void buildControls();
    void buildBoxes();
    void connectEvents();
    void setStatus(const QString& text);
    // The refusal's message in the status line, or an empty line when nothing was refused.
    void showOutcome(RefusedInput input, const std::optional<Refusal>& refusal,
                     const QString& text = {}, int slot = 0);

    void onCellPressed(int k, Qt::MouseButton button);
    void onCellDoubleClicked(int k);
    void onLinkPressed(int s, Qt::MouseButton button);
    void onLinkDoubleClicked(int s);
    void onFieldEdited(bool threshold, const QString& text);

    NetworkState state_;
    LocaleNumberReader reader_;
    std::unique_ptr<KeyState> keys_;
    DrawingSurface* surface_ = nullptr;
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
    // Set for a key state polled at the tick, which runs ahead of the pointer movement still
    // queued for the window: N then asks where the pointer is.
    PointerNow pointerNow_;
};

}  // namespace porog
