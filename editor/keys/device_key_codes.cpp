/*
 * Keeps one table per device in a fixed array searched from the start, with device 0 marking a
 * free slot and so refused by find() and store(). A changed keymap only flags the slot: current()
 * then answers null and firstStale() can name the device, until store() puts in new codes and
 * clears the flag. The counter stores_ orders the slots by age for reuse.
 */
#include "device_key_codes.h"

namespace porog {

DeviceKeyCodes::Table* DeviceKeyCodes::find(int device) {
    if (device == 0) return nullptr;
    for (Table& table : tables_)
        if (table.device == device) return &table;
    return nullptr;
}

const DeviceKeyCodes::Table* DeviceKeyCodes::find(int device) const {
    return const_cast<DeviceKeyCodes*>(this)->find(device);
}

const KeycodeCodes* DeviceKeyCodes::current(int device) const {
    const Table* table = find(device);
    return table && !table->stale ? &table->codes : nullptr;
}

void DeviceKeyCodes::store(int device, const KeycodeCodes& codes) {
    if (device == 0) return;
    Table* table = find(device);
    if (!table) {
        // The lowest free slot, or the one read longest ago when none is free.
        table = &tables_[0];
        for (Table& candidate : tables_) {
            if (candidate.device == 0) {
                table = &candidate;
                break;
            }
            if (candidate.storedAt < table->storedAt) table = &candidate;
        }
    }
    table->device = device;
    table->stale = false;
    // A repeated store renews the age: after storing A, B, A the counts are 3 and 2, so B gives
    // way first.
    table->storedAt = ++stores_;
    table->codes = codes;
}

void DeviceKeyCodes::markStale(int device) {
    if (Table* table = find(device)) table->stale = true;
}

void DeviceKeyCodes::forget(int device) {
    if (Table* table = find(device)) *table = Table{};
}

int DeviceKeyCodes::firstStale() const {
    for (const Table& table : tables_)
        if (table.device != 0 && table.stale) return table.device;
    return 0;
}

}  // namespace porog
