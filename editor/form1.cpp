#include "form1.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "box_digits_warmup.h"
#include "box_widget.h"
#include "cell_editing.h"
#include "decimal_mark_hint.h"
#include "drawing_surface.h"
#include "link_editing.h"
#include "model/run_control.h"
#include "pointer/window_under_pointer.h"
#include "system_colours.h"
#include "tick.h"
#include "utf8_text.h"

namespace porog {

namespace {

template <typename Control>
Control* place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(left, top, width, height);
    // Presses and movement over a control belong to it, never to the surface beneath.
    control->setAttribute(Qt::WA_NoMousePropagation);
    return control;
}

// A box at its start position lies under the last box of its kind, which stays there: no pixel
// of it shows and no press reaches it. Placed as the widget would be, to whole pixels.
bool hiddenAt(const BoxState& box, float left, float top, float size) {
    return std::lround(box.left) == std::lround(left) && std::lround(box.top) == std::lround(top) &&
           box.size == size;
}

bool hiddenInCellStack(const BoxState& box) {
    return hiddenAt(box, kCellBoxStartLeft, kCellBoxStartTop, kCellBoxSize);
}

bool hiddenInLinkStack(const BoxState& box) {
    return hiddenAt(box, 0.0F, 0.0F, kLinkBoxSize);
}

}  // namespace

Form1::Form1(std::unique_ptr<KeyState> keys, QLocale locale)
    : state_(inactiveTitleBarColour()), reader_(std::move(locale)), keys_(std::move(keys)) {
    setWindowTitle(QStringLiteral("Form1"));
    QFont controlsFont = font();
    controlsFont.setPointSize(7);
    setFont(controlsFont);
    surface_ = new DrawingSurface(this);
    surfaceView_ = new QScrollArea(this);
    surfaceView_->setObjectName(QStringLiteral("surfaceView"));
    surfaceView_->setFrameShape(QFrame::NoFrame);
    // The keyboard belongs to the fields (QScrollArea scrolls a field reached with Tab into view).
    surfaceView_->setFocusPolicy(Qt::NoFocus);
    surfaceView_->setWidget(surface_);
    // The surface paints every pixel itself (QScrollArea would have Qt fill it first).
    surface_->setAutoFillBackground(false);
    buildBoxes();
    buildControls();
    // The whole surface, until the screen the window is shown on says otherwise.
    showFit(WindowFit{{DrawingSurface::kWidth, DrawingSurface::kHeight + kStatusHeight}});
    new ScreenWatch(
        *this, [this](FitCause cause, const QRect& available) { fitToScreen(cause, available); });
    connectEvents();
    showRecord();
    // Queued: it runs once the first frame is on the screen.
    connect(surface_, &DrawingSurface::firstPainted, this, &Form1::prepareAfterFirstFrame,
            Qt::QueuedConnection);

    timer1_.setTimerType(Qt::PreciseTimer);
    connect(&timer1_, &QTimer::timeout, this, &Form1::tick);
    keys_->setKeyEventListener([this] { tickForKeyEvent(); });
    if (keys_->runsAheadOfWindowEvents()) pointerNow_ = [this] { return pointerOverBareSurface(); };
    scheduleTicks();
}

Form1::~Form1() = default;

void Form1::buildBoxes() {
    for (int k = 0; k < kCellBoxes; ++k)
        if (k == kCellBoxes - 1 || !hiddenInCellStack(state_.cellBox(k))) makeCellBox(k);
    for (int s = 0; s < kLinkBoxes; ++s)
        if (s == kLinkBoxes - 1 || !hiddenInLinkStack(state_.linkBox(s))) makeLinkBox(s);
}

void Form1::prepareAfterFirstFrame() {
    // The boxes that placing and linking take are made now, hidden in their stacks, so that no
    // key press has to make one on its way to the screen.
    for (int k = 0; k < kPlacedCells; ++k)
        if (!cellBoxes_[static_cast<std::size_t>(k)]) makeCellBox(k);
    for (int s = 0; s < kLinkSlotsInUse; ++s)
        if (!linkBoxes_[static_cast<std::size_t>(s)]) makeLinkBox(s);
    const BoxWidget& anyBox = cellBox(kCellBoxes - 1);
    warmBoxDigits(anyBox.font());
#ifndef Q_OS_WIN
    // Not under Windows: there the layouts it takes held the event loop long enough, right after
    // the first frame, for quick presses to be counted as one (seen under Wine 10).
    BoxWidget::setNumberGlyphs(BoxNumberGlyphs::shape(anyBox.font(), anyBox));
#endif
    // The window is on the screen, so it exists for every connection: the key source follows the
    // pointer over it from its own events from now on.
    keys_->followPointerOver(internalWinId());
}

BoxWidget* Form1::madeCellBox(int k) const {
    return isCellBox(k) ? cellBoxes_[static_cast<std::size_t>(k)] : nullptr;
}

BoxWidget* Form1::madeLinkBox(int s) const {
    return isLinkBox(s) ? linkBoxes_[static_cast<std::size_t>(s)] : nullptr;
}

void Form1::makeCellBox(int k) {
    auto* box = new BoxWidget(k, k == kCellBoxes - 1, surface_);
    if (k < kPlacedCells) box->setToolTip(QString::number(k));
    cellBoxes_[static_cast<std::size_t>(k)] = box;
    connect(box, &BoxWidget::pressed, this, &Form1::onCellPressed);
    connect(box, &BoxWidget::doubleClicked, this, &Form1::onCellDoubleClicked);
    // Where the record has it before it shows: it is painted once, in its place.
    box->showState(state_.cellBox(k), hiddenInCellStack(state_.cellBox(k)));
    stackInOrder(*box, k);
}

void Form1::makeLinkBox(int s) {
    auto* box = new BoxWidget(s, s == kLinkBoxes - 1, surface_);
    linkBoxes_[static_cast<std::size_t>(s)] = box;
    connect(box, &BoxWidget::pressed, this, &Form1::onLinkPressed);
    connect(box, &BoxWidget::doubleClicked, this, &Form1::onLinkDoubleClicked);
    box->showState(state_.linkBox(s), hiddenInLinkStack(state_.linkBox(s)));
    stackInOrder(*box, kCellBoxes + s);
}

void Form1::stackInOrder(BoxWidget& box, int position) {
    for (int above = position + 1; above < kCellBoxes + kLinkBoxes; ++above) {
        BoxWidget* next = above < kCellBoxes
                              ? cellBoxes_[static_cast<std::size_t>(above)]
                              : linkBoxes_[static_cast<std::size_t>(above - kCellBoxes)];
        if (next) {
            box.stackUnder(next);
            // Made while the window is up: a child made then is not shown with its parent.
            box.show();
            return;
        }
    }
    // The highest made so far: where it was created, on top; it is shown with the window.
}

void Form1::buildControls() {
    command1_ =
        place(new QPushButton(QStringLiteral("Запустить"), surface_), "Command1", 120, 8, 129, 25);
    command2_ = place(new QPushButton(QStringLiteral(">"), surface_), "Command2", 248, 8, 25, 25);
    auto* label1 =
        place(new QLabel(QStringLiteral("Для активации:"), surface_), "Label1", 648, 8, 81, 17);
    textAct_ = place(new QLineEdit(surface_), "textAct", 736, 8, 89, 19);
    auto* label2 =
        place(new QLabel(QStringLiteral("Активация:"), surface_), "Label2", 648, 32, 81, 17);
    tNowAct_ = place(new QLineEdit(surface_), "tNowAct", 736, 32, 89, 19);
    toBegin_ = place(new QLineEdit(surface_), "toBegin", 648, 56, 73, 19);
    command3_ =
        place(new QPushButton(QStringLiteral("Добавить"), surface_), "Command3", 648, 80, 73, 17);
    for (QLineEdit* field : {textAct_, tNowAct_, toBegin_}) field->setTextMargins(0, 0, 0, 0);
    // What a screen reader calls the fields: the inspector's by their labels; toBegin has none.
    label1->setBuddy(textAct_);
    label2->setBuddy(tNowAct_);
    toBegin_->setAccessibleName(QStringLiteral("Номер ячейки для очереди"));
    surface_->setAccessibleName(QStringLiteral("Сеть"));

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
}

void Form1::fitToScreen(FitCause cause, const QRect& available) {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // What a scroll bar takes from the view, as QScrollArea lays it out.
    const auto taken = [this](const QScrollBar* bar, int across) {
        return std::max(
            0, across - style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, bar));
    };
    const QScrollBar* vertical = surfaceView_->verticalScrollBar();
    const QScrollBar* horizontal = surfaceView_->horizontalScrollBar();
    const WindowFit fit =
        fitWindow({DrawingSurface::kWidth, DrawingSurface::kHeight}, kStatusHeight,
                  {available.width() - frame.left() - frame.right(),
                   available.height() - frame.top() - frame.bottom()},
                  {taken(vertical, vertical->sizeHint().width()),
                   taken(horizontal, horizontal->sizeHint().height())});
    showFit(fit);
    // A window that takes all the room goes where it has that room; not while it is being
    // dragged to another screen, where the window system decides.
    if (fit.whole() || (cause != FitCause::Shown && cause != FitCause::AvailableAreaChanged))
        return;
    const QRect outer = frameGeometry();
    const PixelRect placed =
        keepInside({outer.x(), outer.y(), outer.width(), outer.height()},
                   {available.x(), available.y(), available.width(), available.height()});
    if (placed.left != outer.x() || placed.top != outer.y()) move(placed.left, placed.top);
}

void Form1::showFit(const WindowFit& fit) {
    const int width = fit.client.width;
    const int height = fit.client.height;
    // Qt does nothing where the size and places are the ones already set.
    setFixedSize(width, height);
    surfaceView_->setGeometry(0, 0, width, height - kStatusHeight);
    status_->setGeometry(4, height - kStatusHeight, width - 8, kStatusHeight);
}

void Form1::connectEvents() {
    connect(command1_, &QPushButton::clicked, this, [this] {
        setStatus({});
        ResetWaitList(state_);
        showRecord();
    });
    connect(command2_, &QPushButton::clicked, this, [this] {
        showOutcome(RefusedInput::Step, StepNetwork(state_));
        showRecord();
    });
    connect(command3_, &QPushButton::clicked, this, [this] {
        const QString text = toBegin_->text();
        const std::optional<Refusal> refusal = AddStartCell(state_, utf8(text), reader_);
        const bool notANumber = refusal && refusal->kind == RefusalKind::NotANumber;
        if (!notANumber || !showOtherDecimalMark(RefusedInput::StartCell, text, false))
            showOutcome(RefusedInput::StartCell, refusal, text);
        showRecord();
    });
    connect(textAct_, &QLineEdit::textChanged, this,
            [this](const QString& text) { onFieldEdited(true, text); });
    connect(tNowAct_, &QLineEdit::textChanged, this,
            [this](const QString& text) { onFieldEdited(false, text); });
    connect(surface_, &DrawingSurface::rightPressed, this, [this](QPointF position) {
        setStatus({});
        AddNewCell(state_, static_cast<float>(position.x()), static_cast<float>(position.y()));
        showRecord();
    });
    connect(surface_, &DrawingSurface::pointerMoved, this,
            [this](QPointF position) { TrackPointer(state_, position.x(), position.y()); });
}

void Form1::tick() {
    RunTick(state_, *surface_, *keys_, pointerNow_);
    showChangedBoxes();
    // The boxes the tick changed are painted and sent to the screen now, not on a later pass of
    // the event loop: a key's effect shows that much sooner. Nothing is painted if nothing changed.
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    scheduleTicks();
}

bool Form1::event(QEvent* event) {
    // A new native window may not exist yet for the window system when the key source, on a
    // connection of its own, would name it: the pointer is asked for, not followed, from now on.
    if (event->type() == QEvent::WinIdChange) keys_->followPointerOver(0);
    return QWidget::event(event);
}

std::optional<QPointF> Form1::pointerOverWindowAtPress() const {
    if (!isVisible() || isMinimized()) return std::nullopt;
    const PointerSeen seen = keys_->pointerAtLastPress();
    switch (seen.place) {
        case PointerPlace::Outside:
            return std::nullopt;
        case PointerPlace::Inside: {
            // The events count the window's own pixels.
            const qreal ratio = devicePixelRatio();
            return QPointF(seen.x / ratio, seen.y / ratio);
        }
        case PointerPlace::Unknown:
            break;
    }
    const std::optional<QPoint> global = pointerOverOwnWindow(*this);
    if (!global) return std::nullopt;
    return QPointF(mapFromGlobal(*global));
}

std::optional<std::pair<double, double>> Form1::pointerOverBareSurface() const {
    // Over another program's window, or with this one minimised, the pointer is not over the
    // surface, whatever lies beneath it.
    const std::optional<QPointF> inWindow = pointerOverWindowAtPress();
    if (!inWindow) return std::nullopt;
    // Only where the surface shows: a part scrolled out of view lies under no pointer.
    const QWidget* view = surfaceView_->viewport();
    if (!view->rect().contains(view->mapFrom(this, inWindow->toPoint()))) return std::nullopt;
    const QPointF at = surface_->mapFrom(this, *inWindow);
    if (surface_->childAt(at.toPoint()) != nullptr) return std::nullopt;
    return std::pair<double, double>(at.x(), at.y());
}

void Form1::tickForKeyEvent() {
    // Straight from the event loop the tick runs there and then: a key's effect reaches the
    // screen without another pass of the loop. Inside another event's handling it is made due.
    if (keys_->notifiesBetweenEvents())
        tick();
    else
        startTimer1AtZero();
}

void Form1::startTimer1AtZero() {
    if (!timer1_.isActive() || timer1_.interval() != 0) timer1_.start(0);
}

void Form1::wakeTickIfPending() {
    if (!TickPending(state_, *keys_)) return;
    // A polled source's next tick is a millisecond away at most; a slow rescan's is not.
    if (keys_->kind() == KeySourceKind::Polled) {
        if (!timer1_.isActive()) timer1_.start(0);
    } else {
        startTimer1AtZero();
    }
}

void Form1::scheduleTicks() {
    if (keys_->kind() == KeySourceKind::Polled) {
        if (!timer1_.isActive() || timer1_.interval() != kTickMilliseconds)
            timer1_.start(kTickMilliseconds);
    } else if (TickPending(state_, *keys_)) {
        startTimer1AtZero();
    } else if (const int rescan = keys_->rescanAfterMilliseconds(); rescan > 0) {
        if (!timer1_.isActive() || timer1_.interval() != rescan) timer1_.start(rescan);
    } else {
        timer1_.stop();
    }
}

void Form1::showRecord() {
    wakeTickIfPending();
    showChangedBoxes();
}

void Form1::showChangedBoxes() {
    const BoxChanges& changes = state_.changes();
    if (!changes.any()) return;
    for (int k = 0; k < kCellBoxes; ++k) {
        if (!changes.cells.test(static_cast<std::size_t>(k))) continue;
        if (BoxWidget* box = cellBoxes_[static_cast<std::size_t>(k)])
            box->showState(state_.cellBox(k), hiddenInCellStack(state_.cellBox(k)));
        else if (!hiddenInCellStack(state_.cellBox(k)))
            makeCellBox(k);
    }
    for (int s = 0; s < kLinkBoxes; ++s) {
        if (!changes.links.test(static_cast<std::size_t>(s))) continue;
        if (BoxWidget* box = linkBoxes_[static_cast<std::size_t>(s)])
            box->showState(state_.linkBox(s), hiddenInLinkStack(state_.linkBox(s)));
        else if (!hiddenInLinkStack(state_.linkBox(s)))
            makeLinkBox(s);
    }
    state_.forgetChanges();
}

QString Form1::statusText() const {
    return status_->text();
}

void Form1::setStatus(const QString& text) {
    if (status_->text() == text) return;
    status_->setText(text);
    tellStatusChanged();
}

void Form1::tellStatusChanged() {
    if (statusListener_) statusListener_(*status_);
}

void Form1::showOutcome(RefusedInput input, const std::optional<Refusal>& refusal,
                        const QString& text, int slot) {
    const QString message = refusal ? refusalMessage(input, *refusal, text, slot) : QString();
    // The same refusal twice is still news to someone who cannot see the line.
    if (refusal && status_->text() == message) tellStatusChanged();
    setStatus(message);
}

bool Form1::showOtherDecimalMark(RefusedInput input, const QString& text, bool stillTyping) {
    const std::optional<std::string> mark =
        otherDecimalMarkHint(utf8(text), reader_.format(), stillTyping);
    if (!mark) return false;
    const QString message = otherDecimalMarkMessage(input, text, *mark);
    if (status_->text() == message) tellStatusChanged();
    setStatus(message);
    return true;
}

void Form1::onCellPressed(int k, Qt::MouseButton button) {
    setStatus({});
    if (button == Qt::LeftButton) {
        LinkPress(state_, *surface_, k);
        showRecord();
        return;
    }
    SelectCell(state_, k);
    // Writing the fields raises their edits, which store the same values back.
    textAct_->setText(QString::number(state_.threshold(state_.editor.editCell)));
    tNowAct_->setText(QString::number(state_.nowAct(state_.editor.editCell)));
}

void Form1::onCellDoubleClicked(int k) {
    setStatus({});
    RemoveCell(state_, k);
    showRecord();
}

void Form1::onLinkPressed(int s, Qt::MouseButton button) {
    if (button != Qt::RightButton) return;
    bool accepted = false;
    const QString answer =
        QInputDialog::getText(this, QStringLiteral("Вес связи"), QStringLiteral("Синоптис"),
                              QLineEdit::Normal, QString(), &accepted);
    const std::string text = utf8(answer);
    showOutcome(RefusedInput::Weight,
                ApplyWeightAnswer(state_, s,
                                  accepted ? std::optional<std::string_view>(text) : std::nullopt),
                answer, s);
    showRecord();
    // A weight equal to the number the box already showed changes the link's name only.
    if (!state_.linkBoxFree(s))
        linkBoxes_[static_cast<std::size_t>(s)]->tellChanged(BoxChange::Reshown);
}

void Form1::onLinkDoubleClicked(int s) {
    setStatus({});
    RemoveLink(state_, *surface_, s);
    showRecord();
}

void Form1::onFieldEdited(bool threshold, const QString& text) {
    const RefusedInput input = threshold ? RefusedInput::Threshold : RefusedInput::Activation;
    const std::optional<Refusal> refusal = EditCellValue(
        state_, threshold ? CellValue::Threshold : CellValue::Activation, utf8(text), reader_);
    // A text that is not a number stores nothing and is no refusal, unless it is one with the
    // other decimal mark.
    if (refusal || !showOtherDecimalMark(input, text, true)) showOutcome(input, refusal, text);
    wakeTickIfPending();
}

}  // namespace porog
