/*
 * Keeps the module's list of thread records behind one mutex and maps a thread to the first record
 * entered for it. The list links records through their own members and does not own them, so a
 * record must leave before its storage goes. The destructor sees to that first and then frees the
 * decoding tables.
 */
#include "frame/thread_record.h"

#include <mutex>

#include "platform/base/heap.h"

namespace pvword {

// A list in order of entry, so that the first record of a thread is found first; the lock guards every walk and
// change of it, and nothing else. A failure to take the lock is taken as an empty registry.
class ThreadRegistry {
public:
    CFThreadRecord* Find(std::thread::id thread) noexcept {
        try {
            std::lock_guard lock(m_mutex);
            return FindLocked(thread);
        } catch (...) {
            return nullptr;
        }
    }

    void Enter(CFThreadRecord& record) noexcept {
        try {
            std::lock_guard lock(m_mutex);
            // Both tests run under the same lock as the append, so a thread cannot gain two
            // entries. A record turned away keeps m_registered false, and its later Leave changes
            // nothing.
            if (record.m_registered || FindLocked(std::this_thread::get_id())) return;
            Append(record);
        } catch (...) {
        }
    }

    void Leave(CFThreadRecord& record) noexcept {
        try {
            std::lock_guard lock(m_mutex);
            if (record.m_registered) Unlink(record);
        } catch (...) {
        }
    }

private:
    CFThreadRecord* FindLocked(std::thread::id thread) const {
        for (CFThreadRecord* record = m_head; record; record = record->m_next) {
            if (record->threadId == thread) return record;
        }
        return nullptr;
    }

    void Append(CFThreadRecord& record) {
        record.m_previous = m_tail;
        record.m_next = nullptr;
        (m_tail ? m_tail->m_next : m_head) = &record;
        m_tail = &record;
        record.m_registered = true;
    }

    // Where a neighbour is missing, the list's own end moves instead: taking out the sole record
    // sets both m_head and m_tail to null.
    void Unlink(CFThreadRecord& record) {
        (record.m_previous ? record.m_previous->m_next : m_head) = record.m_next;
        (record.m_next ? record.m_next->m_previous : m_tail) = record.m_previous;
        record.m_next = record.m_previous = nullptr;
        record.m_registered = false;
    }

    std::mutex m_mutex;
    CFThreadRecord* m_head = nullptr;
    CFThreadRecord* m_tail = nullptr;
};

namespace {

ThreadRegistry g_registry;

}  // namespace

CFThreadRecord::~CFThreadRecord() {
    UnregisterThreadRecord(*this);
    FreeFixedTables();
}

void CFThreadRecord::FreeFixedTables() noexcept {
    FFree(fixedLiteralTable);
    FFree(fixedDistanceTable);
    fixedLiteralTable = fixedDistanceTable = nullptr;
}

CFThreadRecord* FindThreadRecord() noexcept { return g_registry.Find(std::this_thread::get_id()); }

void RegisterThreadRecord(CFThreadRecord& record) noexcept { g_registry.Enter(record); }

void UnregisterThreadRecord(CFThreadRecord& record) noexcept { g_registry.Leave(record); }

}  // namespace pvword
