/*
 * Tests the operations that run a network: emptying the wait list, making one step, and adding a
 * start cell from text. A step examines the waiting cells in slot order; one that reaches its
 * threshold turns green, drops to activation 0, frees its slot and leaves a record for each of its
 * links. The records are delivered after the last slot is examined, each adding to its target and
 * queueing it in the lowest free slot. A refusal comes back as a value, and a Snapshot taken
 * beforehand shows that nothing moved.
 */
#include <gtest/gtest.h>

#include <array>

#include "model/run_control.h"
#include "network_fixture.h"

namespace porog {
namespace {

using testing::Net;

Rgb colourOf(const NetworkState& state, int k) {
    return state.cellBox(k).background;
}

// Everything a refused operation must leave exactly as it was.
struct Snapshot {
    std::array<CellNumber, kWaitSlots> waitList;
    std::array<Activation, kCellRows> nowAct;
    std::array<Rgb, kCellBoxes> colours;
    // The members are arrays held by value, so the snapshot keeps the old contents while the state
    // goes on changing.
    explicit Snapshot(const NetworkState& s) : waitList(s.waitList()), nowAct(s.nowActTable()) {
        for (int k = 0; k < kCellBoxes; ++k) colours[static_cast<std::size_t>(k)] = colourOf(s, k);
    }
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

TEST(Reset, FreesEverySlotPaintsPlacedCellsYellowKeepsValues) {
    Net net;
    net.cell(3, 4, 9).link(0, 3, 4, 7);
    ResetWaitList(net.state);
    EXPECT_EQ(net.state.lowestFreeWaitSlot(), 0);
    EXPECT_EQ(net.waitingCount(), 0);
    for (int k = 0; k < kPlacedCells; ++k) EXPECT_EQ(colourOf(net.state, k), kYellow);
    // Box 31 lies past the placed cells, so the reset leaves its colour alone.
    EXPECT_EQ(colourOf(net.state, 31), kInitialCellBackground);
    EXPECT_EQ(net.state.threshold(3), 4);
    EXPECT_EQ(net.state.nowAct(3), 9);
    EXPECT_EQ(net.state.linkWeight(0), 7);
}

TEST(Step, FiringCellSendsItsActivationAlongItsLink) {
    Net net;
    net.cell(3, 2, 5).link(0, 3, 7).waiting({3});
    // Cell 7 has threshold 0 and would fire if this step examined it after the delivery. It ends
    // yellow with 1 + 5 = 6, so it waits for the next step.
    net.state.setNowAct(7, 1);
    ASSERT_EQ(StepNetwork(net.state), std::nullopt);
    EXPECT_EQ(colourOf(net.state, 3), kGreen);
    EXPECT_EQ(net.state.nowAct(3), 0);
    EXPECT_EQ(net.state.waitSlot(0), 7);  // the freed slot is the lowest free one
    EXPECT_EQ(net.state.nowAct(7), 6);
    EXPECT_EQ(net.waitingCount(), 1);
    EXPECT_EQ(colourOf(net.state, 7), kYellow);
}

TEST(Step, FiresAtOrAboveThresholdOnly) {
    struct Case {
        Activation act;
        bool fires;
    };
    for (const Case c : {Case{1, false}, {2, true}, {3, true}}) {
        Net net;
        net.cell(4, 2, c.act).waiting({4});
        StepNetwork(net.state);
        EXPECT_EQ(colourOf(net.state, 4), c.fires ? kGreen : kYellow) << c.act;
        EXPECT_EQ(net.state.nowAct(4), c.fires ? 0 : c.act);
        // A cell below its threshold keeps its slot as well as its activation, so the next step
        // examines it again.
        EXPECT_EQ(net.state.waitSlot(0), c.fires ? kFreeWaitSlot : 4);
    }
}

TEST(Step, FiringCellWithoutLinksMakesNoRecord) {
    Net net;
    net.cell(2, 1, 4).waiting({2});
    StepNetwork(net.state);
    EXPECT_EQ(colourOf(net.state, 2), kGreen);
    EXPECT_EQ(net.waitingCount(), 0);
}

TEST(Step, DeliveryIsScaledByTheWeightOfItsOwnLink) {
    Net net;
    // Cell 1 sends 5 * 3 = 15 to cell 2 and 5 * -2 = -10 to cell 3. Row 2 also ends at cell 3, but
    // its sender, cell 4, is not waiting, so its weight of 100 must not show.
    net.cell(1, 1, 5).link(0, 1, 2, 3).link(1, 1, 3, -2).link(2, 4, 3, 100).waiting({1});
    StepNetwork(net.state);
    EXPECT_EQ(net.state.nowAct(2), 15);
    EXPECT_EQ(net.state.nowAct(3), -10);
    EXPECT_EQ(net.state.waitSlot(0), 2);
    // A negative signal queues its target like any other.
    EXPECT_EQ(net.state.waitSlot(1), 3);
}

TEST(Step, RepeatedCellFiresAtItsFirstSlotOnly) {
    Net net;
    net.cell(5, 2, 3).link(0, 5, 6).waiting({5, 5, 5});
    StepNetwork(net.state);
    // Slot 0 fired and took the delivery; slots 1 and 2 still hold 5 with activation 0.
    EXPECT_EQ(net.state.waitSlot(0), 6);
    EXPECT_EQ(net.state.waitSlot(1), 5);
    EXPECT_EQ(net.state.waitSlot(2), 5);
    EXPECT_EQ(net.state.nowAct(6), 3);
}

TEST(Step, ThresholdZeroFiresAtEverySlotEvenAtZeroButNotBelow) {
    Net net;
    net.cell(5, 0, 3).link(0, 5, 6).waiting({5, 5, 5});
    StepNetwork(net.state);
    // Fired three times: one signal of 3, then two of 0; queued once per record.
    EXPECT_EQ(net.state.nowAct(6), 3);
    EXPECT_EQ(net.waitingCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(net.state.waitSlot(i), 6);

    Net negative;
    // Threshold 0 is no free pass: -1 is below it, so the cell stays in its slot.
    negative.cell(5, 0, -1).waiting({5});
    StepNetwork(negative.state);
    EXPECT_EQ(colourOf(negative.state, 5), kYellow);
    EXPECT_EQ(negative.state.waitSlot(0), 5);
}

TEST(Step, AllFiringHappensBeforeAnyDelivery) {
    // 1 and 2 link to each other and both fire; each then receives the other's signal after its
    // own activation dropped to 0. 3 is raised above its threshold but examined next step only.
    Net net;
    // Cell 1 sends 4 and cell 2 sends 6. If the 4 arrived at once, cell 2 would fire with 10 and
    // pass 10 back to cell 1, and cell 3 would reach its threshold of 2 and fire in the same step.
    net.cell(1, 1, 4).cell(2, 1, 6).cell(3, 2, 0);
    net.link(0, 1, 2).link(1, 2, 1).link(2, 1, 3).waiting({1, 2, 3});
    StepNetwork(net.state);
    EXPECT_EQ(net.state.nowAct(1), 6);
    EXPECT_EQ(net.state.nowAct(2), 4);
    EXPECT_EQ(net.state.nowAct(3), 4);
    EXPECT_EQ(colourOf(net.state, 3), kYellow);
    // Deliveries fill the lowest free slots, below the still-waiting 3 in slot 2.
    EXPECT_EQ(net.state.waitSlot(0), 2);  // records: 1->2, 1->3, 2->1
    EXPECT_EQ(net.state.waitSlot(1), 3);
    EXPECT_EQ(net.state.waitSlot(2), 3);
    // Slots 0 and 1 were freed by the two firings and take the first two records; the third has to
    // go past slot 2.
    EXPECT_EQ(net.state.waitSlot(3), 1);
}

TEST(Step, LinkIntoCellZeroWorksButZeroToZeroRowIsEmpty) {
    Net net;
    // Had row 1 counted as a link, cell 0 would have sent itself 3 * 9 = 27 and ended at 29
    // instead of 2.
    net.cell(4, 1, 2).cell(0, 1, 3).link(0, 4, 0).link(1, 0, 0, 9).waiting({4, 0});
    StepNetwork(net.state);
    EXPECT_EQ(net.state.nowAct(0), 2);  // 0 fired (to 0, its row empty), then received 2
    EXPECT_EQ(net.waitingCount(), 1);
    EXPECT_EQ(net.state.waitSlot(0), 0);
}

TEST(Step, BeforeTheFirstResetCellZeroIsExaminedAtEverySlot) {
    NetworkState state;  // threshold 0, activation 0, cell 0 in all 101 slots
    ASSERT_EQ(StepNetwork(state), std::nullopt);
    // Activation 0 reaches threshold 0 at each slot, and with no links there are no records to
    // refill the list, so one step empties it.
    EXPECT_EQ(state.lowestFreeWaitSlot(), 0);
    for (int i = 0; i < kWaitSlots; ++i) EXPECT_TRUE(state.waitSlotFree(i));
    EXPECT_EQ(colourOf(state, 0), kGreen);
}

TEST(Step, DeliveryWithNoFreeSlotIsDropped) {
    Net net;
    net.cell(1, 1, 5).link(0, 1, 2).cell(3, 9, 0);
    ResetWaitList(net.state);
    // Cell 3 has activation 0 against a threshold of 9, so it does not fire and holds its slots
    // through the step.
    for (int i = 0; i < kWaitSlots; ++i) net.state.setWaitSlot(i, 3);
    net.state.setWaitSlot(50, 1);
    // Slot 50 frees when 1 fires, so the first delivery lands; a second link's does not.
    net.link(1, 1, 4);
    StepNetwork(net.state);
    EXPECT_EQ(net.state.waitSlot(50), 2);
    EXPECT_EQ(net.state.nowAct(2), 5);
    // A delivery without a slot is dropped whole: the target's activation is not raised either.
    EXPECT_EQ(net.state.nowAct(4), 0);
    EXPECT_EQ(net.waitingCount(), kWaitSlots);
}

TEST(Step, RecordsPastTheHundredAndFirstAreDropped) {
    // 101 waiting cells fire, each along two links: 202 records, of which the first 101 fill the
    // whole list and the rest could never be queued.
    Net net;
    ResetWaitList(net.state);
    for (int i = 0; i < kWaitSlots; ++i) {
        // Each cell sends exactly 1 along each link, so the targets' activations count the
        // deliveries that arrived.
        net.cell(100 + i, 1, 1);
        net.state.setWaitSlot(i, static_cast<CellNumber>(100 + i));
        net.link(2 * i, static_cast<CellNumber>(100 + i), 900);
        net.link(2 * i + 1, static_cast<CellNumber>(100 + i), 901);
    }
    ASSERT_EQ(StepNetwork(net.state), std::nullopt);
    // Records alternate between 900 and 901, starting with 900. Of the first 101, numbered 0 to
    // 100, the 51 even ones go to 900 and the 50 odd ones to 901, and the last of them, number
    // 100, fills slot 100 with 900.
    EXPECT_EQ(net.state.nowAct(900), 51);
    EXPECT_EQ(net.state.nowAct(901), 50);
    EXPECT_EQ(net.waitingCount(), kWaitSlots);
    EXPECT_EQ(net.state.waitSlot(100), 900);
}

TEST(Step, OverflowRefusesTheWholeStep) {
    struct Case {
        const char* what;
        Activation senderAct;
        Weight weight;
        Activation targetAct;
        RefusalKind kind;
    };
    // In order: 200 * 200 = 40000 is past 32767; -32768 + -1 = -32769 is past the lower end; 2 *
    // 2147483647 leaves 32 bits in the product; 1 * 2147483647 still fits, but adding the target's
    // 1 does not.
    for (const Case& c : {
             Case{"activation past 16 bits", 200, 200, 0, RefusalKind::ActivationOverflow},
             Case{"negative past 16 bits", 1, -32768, -1, RefusalKind::ActivationOverflow},
             Case{"product past 32 bits", 2, 2147483647, 0, RefusalKind::SignalOverflow},
             Case{"sum past 32 bits", 1, 2147483647, 1, RefusalKind::SignalOverflow},
         }) {
        Net net;
        // A harmless firing first, so a partial step would show.
        net.cell(1, 1, 3).link(0, 1, 2).cell(4, 1, c.senderAct).link(1, 4, 5, c.weight);
        net.state.setNowAct(5, c.targetAct);
        // Cell 9 fires too, with threshold and activation both 0, so two cells would already be
        // green by the time cell 4 is examined.
        net.waiting({9, 1, 4});
        // Filling the list repaints boxes; those marks must go, or the check for no changes below
        // would see them.
        net.state.forgetChanges();
        const Snapshot before(net.state);
        // The refusal names the target, cell 5, not the sender, cell 4.
        EXPECT_EQ(StepNetwork(net.state), (Refusal{c.kind, 5})) << c.what;
        EXPECT_TRUE(Snapshot(net.state) == before) << c.what;
        EXPECT_FALSE(net.state.changes().any()) << c.what;
    }
}

TEST(Step, LargestFittingDeliveryIsTaken) {
    Net net;
    // 1 * 32766 on top of the 1 already in cell 2 gives 32767, the highest 16-bit value.
    net.cell(1, 1, 1).link(0, 1, 2, 32766).waiting({1});
    net.state.setNowAct(2, 1);
    EXPECT_EQ(StepNetwork(net.state), std::nullopt);
    EXPECT_EQ(net.state.nowAct(2), 32767);
}

// Counts how often the text is read, to show a full list never reads it.
class CountingReader final : public NumberReader {
  public:
    std::optional<DecimalNumber> read(std::string_view text) const override {
        ++reads;
        return PlainNumberReader().read(text);
    }
    // The interface's read is const, so the counter has to be mutable to be raised in it.
    mutable int reads = 0;
};

TEST(AddStartCell, FillsTheLowestFreeSlotAndPaintsBlue) {
    Net net;
    net.waiting({4, 4});
    // Leaves a gap in slot 0 below the 4 in slot 1: the first cell added fills the gap, and the
    // next goes past the 4 to slot 2.
    net.state.setWaitSlot(0, kFreeWaitSlot);
    const CountingReader reader;
    ASSERT_EQ(AddStartCell(net.state, "7", reader), std::nullopt);
    EXPECT_EQ(net.state.waitSlot(0), 7);
    EXPECT_EQ(colourOf(net.state, 7), kBlue);
    ASSERT_EQ(AddStartCell(net.state, "123", reader), std::nullopt);
    EXPECT_EQ(net.state.waitSlot(2), 123);
    EXPECT_EQ(colourOf(net.state, 123), kBlue);
}

TEST(AddStartCell, TextIsRoundedOrRefusedWhole) {
    struct Case {
        const char* text;
        std::optional<CellNumber> stored;
        std::optional<Refusal> refusal;
    };
    // The text passes three hurdles: it must be a number, fit 16 bits once rounded, and name a
    // cell that has a box. 123 is the last such cell, so 122.6 is taken as 123, while 124 and 1000
    // are refused although the cell table reaches 1000. Only the refusal for a missing box carries
    // the number.
    for (const Case& c : {
             Case{"0", 0, std::nullopt},
             Case{"2.5", 2, std::nullopt},
             Case{"3.5", 4, std::nullopt},
             Case{"122.6", 123, std::nullopt},
             Case{"abc", std::nullopt, Refusal{RefusalKind::NotANumber}},
             Case{"", std::nullopt, Refusal{RefusalKind::NotANumber}},
             Case{"40000", std::nullopt, Refusal{RefusalKind::OutsideInt16}},
             Case{"-1", std::nullopt, Refusal{RefusalKind::NoSuchCellBox, -1}},
             Case{"124", std::nullopt, Refusal{RefusalKind::NoSuchCellBox, 124}},
             Case{"1000", std::nullopt, Refusal{RefusalKind::NoSuchCellBox, 1000}},
         }) {
        Net net;
        // A fresh state has no free slot and would refuse each text as a full list, so the list is
        // emptied first.
        net.waiting({});
        net.state.forgetChanges();
        const Snapshot before(net.state);
        EXPECT_EQ(AddStartCell(net.state, c.text, PlainNumberReader()), c.refusal) << c.text;
        if (c.stored) {
            EXPECT_EQ(net.state.waitSlot(0), *c.stored) << c.text;
            EXPECT_EQ(colourOf(net.state, *c.stored), kBlue) << c.text;
        } else {
            EXPECT_TRUE(Snapshot(net.state) == before) << c.text;
            EXPECT_FALSE(net.state.changes().any()) << c.text;
        }
    }
}

TEST(AddStartCell, WithNoFreeSlotIsRefusedChangesNothingAndReadsNothing) {
    NetworkState state;  // before any reset: no free slot
    const CountingReader reader;
    const Snapshot before(state);
    EXPECT_EQ(AddStartCell(state, "5", reader), Refusal{RefusalKind::WaitListFull});
    // The full list is found before the text is looked at, so even a bad text gets WaitListFull
    // and not NotANumber.
    EXPECT_EQ(AddStartCell(state, "not a number", reader), Refusal{RefusalKind::WaitListFull});
    EXPECT_EQ(reader.reads, 0);
    EXPECT_TRUE(Snapshot(state) == before);
}

}  // namespace
}  // namespace porog
