// 100,000 random user operations on the editor logic, with a fixed seed: nothing may crash or
// trip a sanitizer, every table stays within its bounds, and every refused operation leaves the
// record exactly as it was.

#include <gtest/gtest.h>

#include <QLocale>
#include <functional>
#include <random>
#include <string>

#include "editor/cell_editing.h"
#include "editor/keys/scripted_key_state.h"
#include "editor/link_editing.h"
#include "editor/locale_number_reader.h"
#include "editor/tick.h"
#include "model/run_control.h"

namespace porog {
namespace {

// Drives the editor functions with random calls on one shared NetworkState and checks the state
// after each call. Each round copies the state, runs one operation and, if that returns a Refusal,
// compares the state with the copy; the bounds check follows either way. The surface only counts
// lines, and the scripted keys hold what was pressed until a later tick reads it, so operations
// build on what earlier ones left behind.
class CountingSurface final : public LineSurface {
  public:
    void drawLine(float, float, float, float) override { ++lines; }
    void clearLines() override { lines = 0; }
    long lines = 0;
};

class Soak {
  public:
    explicit Soak(unsigned seed) : random_(seed) {}

    void run(int operations) {
        for (int i = 0; i < operations; ++i) {
            // The copy must be taken before the operation, as it is the only record of the old
            // state. Only NetworkState is compared: the surface and the keys are not covered.
            const NetworkState before = state_;
            const std::optional<Refusal> refusal = randomOperation();
            if (refusal) {
                ++refusals_;
                ASSERT_TRUE(state_ == before) << "a refused operation changed the record, at " << i;
            }
            checkBounds(i);
            // A failed ASSERT inside checkBounds leaves only checkBounds, so without this test the
            // loop would run on with a broken state and report it again and again.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    int refusals() const { return refusals_; }

  private:
    // Both ends are included. The standard fixes the output of mt19937 but not that of the
    // distributions, so an index from a failure message can be replayed only with the same
    // standard library.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    float coordinate() {
        // An exact zero would hardly ever come out of the real distribution. Both coordinates are
        // zero about once in 100 pairs, which matters because a cell box placed at (0, 0) still
        // counts as free.
        if (number(0, 9) == 0) return 0.0F;
        return std::uniform_real_distribution<float>(0.0F, 940.0F)(random_);
    }
    std::string text() {
        static const std::string alphabet = "0123456789-+.,eE xN\t\n\xc2\xa0";
        static const std::string samples[] = {"",    "-",    "0",          "7",     "123",
                                              "124", "-1",   "32767",      "32768", "2.5",
                                              "2,5", "1e30", "2147483648", "abc",   "3 apples"};
        if (number(0, 2) == 0) return samples[number(0, std::size(samples) - 1)];
        std::string t;
        const int length = number(0, 12);
        // Bytes are drawn singly, so the two that form a UTF-8 no-break space can also appear
        // alone, as malformed text.
        for (int i = 0; i < length; ++i) t += alphabet[number(0, alphabet.size() - 1)];
        // About one built text in 51 gets a tail of 300 to 400 nines, around and beyond the
        // largest double, which has 309 digits.
        if (number(0, 50) == 0) t += std::string(number(300, 400), '9');
        return t;
    }
    // The decimal mark depends on the locale, so the same text, such as 2.5 or 2,5, can be read
    // differently from one call to the next.
    const NumberReader& reader() { return number(0, 1) ? cReader_ : russianReader_; }

    std::optional<Refusal> randomOperation() {
        switch (number(0, 14)) {
            case 0:
                AddNewCell(state_, coordinate(), coordinate());
                break;
            case 1:
                RemoveCell(state_, number(-2, 125));
                break;
            case 2:
            case 3:
                // Three presses in four draw from 0 to 30, so that they often hit placed cells and
                // links really form; the rest range up to 123.
                LinkPress(state_, surface_, number(0, number(0, 3) ? 30 : 123));
                break;
            case 4: {
                // The answer needs a name because the call gets a string_view into it. One call in
                // five passes nullopt instead.
                const std::string answer = text();
                return ApplyWeightAnswer(
                    state_, number(0, 95),
                    number(0, 4) ? std::optional<std::string_view>(answer) : std::nullopt);
            }
            case 5:
                RemoveLink(state_, surface_, number(-1, 96));
                break;
            case 6:
                return EditCellValue(state_,
                                     number(0, 1) ? CellValue::Threshold : CellValue::Activation,
                                     text(), reader());
            case 7:
                SelectCell(state_, number(0, 123));
                break;
            case 8:
                ResetWaitList(state_);
                break;
            case 9:
                return AddStartCell(state_, text(), reader());
            case 10:
                return StepNetwork(state_);
            case 11:
                keys_.press(number(0, 1) ? number(0, 200) : (number(0, 1) ? kKeyN : kKeyL));
                break;
            case 12:
                keys_.release(number(0, 200));
                // A release is followed by a tick at once, so ticks come from two of the fifteen
                // cases.
                [[fallthrough]];
            case 13:
                RunTick(state_, surface_, keys_);
                break;
            case 14:
                // About one call in 21 passes a y far too large for a pointer position, which
                // TrackPointer has to ignore.
                TrackPointer(state_, coordinate(), number(0, 20) ? coordinate() : 1e9);
                break;
        }
        return std::nullopt;
    }

    void checkBounds(int i) {
        for (int slot = 0; slot < kWaitSlots; ++slot) {
            const int n = state_.waitSlot(slot);
            ASSERT_TRUE(n == kFreeWaitSlot || isCellBox(n)) << "wait slot " << slot << " at " << i;
        }
        for (int j = 0; j < kLinkRows; ++j) {
            // This holds for empty rows too: their ends must still be valid cell box numbers.
            ASSERT_TRUE(isCellBox(state_.linkFrom(j)) && isCellBox(state_.linkTo(j))) << j;
            if (j >= kLinkSlotsInUse) {
                ASSERT_TRUE(state_.linkRowEmpty(j)) << j;
            }
        }
        // Boxes from kLinkSlotsInUse up must never be filled, though the random operations also
        // pass such slot numbers.
        for (int s = kLinkSlotsInUse; s < kLinkBoxes; ++s) ASSERT_TRUE(state_.linkBoxFree(s)) << s;
        for (int k = kPlacedCells; k < kCellBoxes; ++k) ASSERT_TRUE(state_.cellBoxFree(k)) << k;
        for (int k = 0; k < kCellBoxes; ++k) ASSERT_LE(state_.cellBox(k).text.lineCount(), 2);
        const EditorValues& e = state_.editor;
        ASSERT_TRUE(e.linkStart == kLinkIdle || isCellBox(e.linkStart)) << e.linkStart;
        ASSERT_TRUE(isCellBox(e.editCell));
        ASSERT_TRUE(e.lastAdded >= 0 && e.lastAdded < kPlacedCells);
        ASSERT_TRUE(e.prevAdded >= 0 && e.prevAdded < kPlacedCells);
        ASSERT_TRUE(e.lastKey == 0 ||
                    (e.lastKey >= kFirstScannedKey && e.lastKey <= kLastScannedKey));
    }

    std::mt19937 random_;
    NetworkState state_;
    CountingSurface surface_;
    ScriptedKeyState keys_;
    LocaleNumberReader cReader_{QLocale::c()};
    LocaleNumberReader russianReader_{QLocale(QLocale::Russian, QLocale::Russia)};
    int refusals_ = 0;
};

TEST(Soak, HundredThousandRandomOperations) {
    Soak soak(20261222);
    soak.run(100000);
    EXPECT_GT(soak.refusals(), 100);  // the run did reach the refusals it is meant to check
}

}  // namespace
}  // namespace porog
