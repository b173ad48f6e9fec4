#include "run_control.h"

#include <array>
#include <cstdint>
#include <utility>

namespace porog {

namespace {

void paintPlacedCellsYellow(NetworkState& state) {
    for (int k = 0; k < kPlacedCells; ++k) state.setCellBackground(k, kYellow);
}

// One firing: the sender's activation travels along one link to its target.
struct FireRecord {
    Signal fireSignal = 0;
    CellNumber fireTarget = 0;
    LinkSlot fireLink = 0;  // the link it came through; its weight scales the delivery
};

}  // namespace

void ResetWaitList(NetworkState& state) {
    for (int i = 0; i < kWaitSlots; ++i) state.setWaitSlot(i, kFreeWaitSlot);
    paintPlacedCellsYellow(state);
}

std::optional<Refusal> AddStartCell(NetworkState& state, std::string_view text,
                                    const NumberReader& reader) {
    const int slot = state.lowestFreeWaitSlot();
    // The text is not read then: nothing could be stored whatever it says.
    if (slot < 0) return Refusal{RefusalKind::WaitListFull};
    const std::optional<DecimalNumber> number = reader.read(text);
    if (!number) return Refusal{RefusalKind::NotANumber};
    const std::optional<std::int16_t> cell = number->toInt16();
    if (!cell) return Refusal{RefusalKind::OutsideInt16};
    if (!isCellBox(*cell)) return Refusal{RefusalKind::NoSuchCellBox, *cell};
    state.setWaitSlot(slot, *cell);
    state.setCellBackground(*cell, kBlue);
    return std::nullopt;
}

std::optional<Refusal> StepNetwork(NetworkState& state) {
    // Work on copies and commit only when every delivery fits, so a refused step changes nothing.
    std::array<CellNumber, kWaitSlots> waitList = state.waitList();
    std::array<Activation, kCellRows> nowAct = state.nowActTable();
    std::array<FireRecord, kFireRecords> records;
    int fireCount = -1;
    // Cells that fire, in firing order, to be painted green once the step is committed.
    std::array<CellNumber, kWaitSlots> fired;
    int firedCount = 0;

    // The rows that hold a link, ascending: each firing scans only these, in the same order as a
    // scan of every row would meet them.
    std::array<LinkSlot, kLinkRows> linkRows;
    int linkRowCount = 0;
    for (int j = 0; j < kLinkRows; ++j)
        if (!state.linkRowEmpty(j))
            linkRows[static_cast<std::size_t>(linkRowCount++)] = static_cast<LinkSlot>(j);

    for (int i = 0; i < kWaitSlots; ++i) {
        const CellNumber n = waitList[static_cast<std::size_t>(i)];
        if (n < 0) continue;
        const auto row = static_cast<std::size_t>(n);
        if (nowAct[row] < state.threshold(n)) continue;
        fired[static_cast<std::size_t>(firedCount++)] = n;
        for (int l = 0; l < linkRowCount; ++l) {
            const LinkSlot j = linkRows[static_cast<std::size_t>(l)];
            if (state.linkFrom(j) != n) continue;
            // Records past the last one are dropped: their deliveries could never find a free
            // slot, since the records before them fill the whole wait list.
            if (fireCount + 1 >= kFireRecords) continue;
            records[static_cast<std::size_t>(++fireCount)] = {nowAct[row], state.linkTo(j), j};
        }
        nowAct[row] = 0;
        waitList[static_cast<std::size_t>(i)] = kFreeWaitSlot;
    }

    int lowestFree = 0;  // slots below this are known to be taken
    for (int r = 0; r <= fireCount; ++r) {
        while (lowestFree < kWaitSlots &&
               waitList[static_cast<std::size_t>(lowestFree)] != kFreeWaitSlot)
            ++lowestFree;
        if (lowestFree == kWaitSlots) break;  // list full: this and every later record dropped
        const FireRecord& record = records[static_cast<std::size_t>(r)];
        const auto target = static_cast<std::size_t>(record.fireTarget);
        // 64 bits hold any product of two 32-bit values and any sum of that with 16 bits.
        const std::int64_t product =
            std::int64_t{record.fireSignal} * std::int64_t{state.linkWeight(record.fireLink)};
        const std::int64_t sum = product + std::int64_t{nowAct[target]};
        if (!std::in_range<Signal>(product) || !std::in_range<Signal>(sum))
            return Refusal{RefusalKind::SignalOverflow, record.fireTarget};
        if (!std::in_range<Activation>(sum))
            return Refusal{RefusalKind::ActivationOverflow, record.fireTarget};
        waitList[static_cast<std::size_t>(lowestFree)] = record.fireTarget;
        nowAct[target] = static_cast<Activation>(sum);
    }

    state.commitStep(waitList, nowAct);
    paintPlacedCellsYellow(state);
    for (int f = 0; f < firedCount; ++f)
        state.setCellBackground(fired[static_cast<std::size_t>(f)], kGreen);
    return std::nullopt;
}

}  // namespace porog
