#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

// Handles that a host may keep, copy, free twice or make up: each names a slot of a table and the generation of
// that slot's use, so a stale or invented handle is recognised and refused, and nothing is ever read through it.
namespace pvword::shared {

// A handle's value: the slot's generation in the high half and the slot's number + 1 in the low half, so that no
// handle is 0.
struct HandleValue {
    std::uint32_t slot;
    std::uint32_t generation;

    static std::optional<HandleValue> From(std::uintptr_t handle) {
        const auto low = static_cast<std::uint32_t>(handle);
        if (low == 0) return std::nullopt;
        return HandleValue{low - 1, static_cast<std::uint32_t>(static_cast<std::uint64_t>(handle) >> 32)};
    }
    std::uintptr_t Value() const { return (std::uintptr_t{generation} << 32) | (std::uintptr_t{slot} + 1); }
};
static_assert(sizeof(std::uintptr_t) == 8, "a handle carries a slot and a generation");

template <class Entry>
class HandleTable {
public:
    // The new handle, or 0 when the table cannot grow.
    std::uintptr_t Add(const Entry& entry) noexcept {
        std::lock_guard lock(m_mutex);
        try {
            if (m_free.empty()) return AddSlot(entry);
            const std::uint32_t slot = m_free.back();
            m_free.pop_back();
            m_slots[slot].entry = entry;
            m_slots[slot].live = true;
            return HandleValue{slot, m_slots[slot].generation}.Value();
        } catch (...) {
            return 0;
        }
    }

    // Runs action(entry) under the table's lock when the handle is live and returns its result, else `otherwise`.
    template <class Result, class Action>
    Result With(std::uintptr_t handle, Result otherwise, Action action) noexcept {
        std::lock_guard lock(m_mutex);
        Slot* const slot = Find(handle);
        return slot ? action(slot->entry) : otherwise;
    }

    // The entry of a live handle, which is stale from now on.
    std::optional<Entry> Remove(std::uintptr_t handle) noexcept {
        std::lock_guard lock(m_mutex);
        Slot* const slot = Find(handle);
        if (!slot) return std::nullopt;
        slot->live = false;
        slot->generation = slot->generation == UINT32_MAX ? 1 : slot->generation + 1;
        m_free.push_back(static_cast<std::uint32_t>(slot - m_slots.data()));  // room was reserved with the slot
        return slot->entry;
    }

private:
    struct Slot {
        Entry entry;
        std::uint32_t generation = 1;
        bool live = false;
    };

    std::uintptr_t AddSlot(const Entry& entry) {
        if (m_slots.size() >= UINT32_MAX - 1) return 0;
        m_free.reserve(m_slots.size() + 1);
        m_slots.push_back(Slot{entry, 1, true});
        return HandleValue{static_cast<std::uint32_t>(m_slots.size() - 1), 1}.Value();
    }

    Slot* Find(std::uintptr_t handle) {
        const std::optional<HandleValue> value = HandleValue::From(handle);
        if (!value || value->slot >= m_slots.size()) return nullptr;
        Slot& slot = m_slots[value->slot];
        return slot.live && slot.generation == value->generation ? &slot : nullptr;
    }

    std::mutex m_mutex;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
};

}  // namespace pvword::shared
