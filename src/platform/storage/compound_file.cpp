#include "platform/storage/compound_file.h"

#include "platform/storage/compound_file_image.h"

namespace pvword {

WString Storage::Name() const { return m_file->NameOf(m_entry); }

ClassId Storage::GetClassId() const { return m_file->Entry(m_entry).classId; }

u32 Storage::StateBits() const { return m_file->Entry(m_entry).stateBits; }

Vector<StorageElement> Storage::Elements() const {
    Vector<StorageElement> elements;
    for (const u32 index : m_file->ElementsOf(m_entry)) {
        const EntryType type = m_file->TypeOf(index);
        const u64 size = type == EntryType::kStream ? m_file->DeclaredSize(index) : 0;
        elements.push_back({m_file->NameOf(index), type, m_file->Entry(index).classId, size, index});
    }
    return elements;
}

std::optional<u32> Storage::Find(WStringView name, EntryType type) const {
    for (const u32 index : m_file->ElementsOf(m_entry)) {
        if (m_file->TypeOf(index) == type && cfb::SameName(m_file->NameOf(index), name)) return index;
    }
    // In a file cut off inside its directory, what is not found may have stood among the entries that are missing: a
    // read that failed, not an element that is not there.
    Require(!m_file->EntriesLost(), ErrorCode::kRead);
    return std::nullopt;
}

std::optional<Storage> Storage::OpenStorage(WStringView name) const {
    const auto index = Find(name, EntryType::kStorage);
    if (!index) return std::nullopt;
    return Storage(m_file, *index);
}

StreamHandle Storage::OpenStream(WStringView name) const {
    const auto index = Find(name, EntryType::kStream);
    return index ? m_file->OpenStream(*index) : nullptr;
}

bool Storage::Holds(const StorageElement& element, EntryType type) const {
    return m_file->StorageOf(element.entry) == m_entry && m_file->TypeOf(element.entry) == type;
}

std::optional<Storage> Storage::OpenStorage(const StorageElement& element) const {
    if (!Holds(element, EntryType::kStorage)) return std::nullopt;
    return Storage(m_file, element.entry);
}

StreamHandle Storage::OpenStream(const StorageElement& element) const {
    return Holds(element, EntryType::kStream) ? m_file->OpenStream(element.entry) : nullptr;
}

Storage OpenCompoundFile(ByteSpan bytes, ErrorCode failure) {
    return Storage(CompoundFileImage::Open(bytes, {}, failure), 0);
}

Storage OpenOwnedCompoundFile(Bytes bytes, ErrorCode failure) {
    return Storage(CompoundFileImage::Open({}, std::move(bytes), failure), 0);
}

}  // namespace pvword
