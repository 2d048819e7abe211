#include "reader/content/bookmarks.h"

#include <optional>

#include "common/field_keywords.h"
#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

// [MS-DOC] PlcfBkf: n + 1 CPs and n FBKFs of four bytes.
constexpr size_t kPlcfBkfEntrySize = sizeof(u32) + 4;
// [MS-DOC] SttbfBkmk is read only in its extended form: fExtend 0xFFFF, cData, and cbExtra, which must be 0.
constexpr u16 kExtendedSttb = 0xFFFF;
constexpr size_t kSmallestSttbfBkmk = 9;

// Stories whose text is read but never reaches the host.
bool IsUnkeptStory(StoryKind story) {
    return story == StoryKind::kFootnotes || story == StoryKind::kEndnotes || story == StoryKind::kAnnotations ||
           story == StoryKind::kMacros;
}

// The names in order; an entry's name is cut at its first NUL. Names cut short by the end of the table end it.
Vector<WString> ReadBookmarkNames(ByteSpan sttbfBkmk, size_t wanted) {
    Vector<WString> names;
    ByteReader reader(sttbfBkmk);
    if (reader.U16() != kExtendedSttb) return names;
    const u32 count = reader.U32();  // cData and cbExtra together, so that extra data refuses the table
    names.reserve(std::min<size_t>({count, wanted, reader.Remaining() / 2}));
    while (names.size() < std::min<size_t>(count, wanted) && reader.Has(2)) {
        const u16 length = reader.U16();
        if (!reader.Has(u64{length} * 2)) break;
        const WString characters = reader.Utf16(length);
        names.push_back(characters.substr(0, characters.find(u'\0')));
    }
    return names;
}

}  // namespace

void CFBookmarks::Read(ByteSpan plcfBkf, ByteSpan sttbfBkmk) {
    m_list.clear();
    if (plcfBkf.size() >= sizeof(u32) + kPlcfBkfEntrySize && sttbfBkmk.size() >= kSmallestSttbfBkmk) {
        const size_t count = (plcfBkf.size() - sizeof(u32)) / kPlcfBkfEntrySize;
        const Vector<WString> names = ReadBookmarkNames(sttbfBkmk, count);
        ByteReader cps(plcfBkf);
        m_list.reserve(names.size());
        for (const WString& name : names) m_list.push_back({name, cps.U32()});
    }
    Prepare();
}

void CFBookmarks::Prepare() {
    std::optional<u32> lastCp;
    std::erase_if(m_list, [&](const FI_BOOKMARK& bookmark) {
        const bool keep =
            !bookmark.name.empty() && !IsHiddenBookmarkName(bookmark.name) && (!lastCp || bookmark.cp > *lastCp);
        if (keep) lastCp = bookmark.cp;
        return !keep;
    });
    m_cursor = 0;
    m_nextCp = m_list.empty() ? kNoBookmarkCp : m_list.front().cp;
}

void CFBookmarks::EmitBookmark() {
    if (m_cursor >= m_list.size()) return;
    const bool placed = !IsUnkeptStory(m_sink.CurrentStory()) && m_sink.Records().Open().id == 0;
    if (placed) PlaceRecord(m_list[m_cursor].name);
    Advance();
}

// The record sits on an empty run of its own at the bookmark's place; an empty run without a record takes it.
void CFBookmarks::PlaceRecord(WStringView name) {
    CFPartBuilder& builder = m_sink.Builder();
    CFPartRecords& records = m_sink.Records();
    m_sink.FlushCharRun();
    const Vector<FI_CHARRUN>& runs = builder.CharRuns();
    const AttachedRecord record{records.NextId(), 0, static_cast<u8>(HostPartKind::kBookmark)};
    if (!runs.empty() && runs.back().count == 0) {
        if (runs.back().recordId != 0) return records.GiveBack(record.id);
        FI_CHARRUN& last = builder.CharRuns().back();
        last.recordId = record.id;
        last.recordFlag = record.flag;
        last.recordKind = record.kind;
    } else {
        records.SetOpen(record);
        m_sink.FlushCharRun(true);
    }
    Bytes data;
    data.reserve(BytesOf(name).size() + 2);
    data.assign(BytesOf(name).begin(), BytesOf(name).end());
    data.insert(data.end(), 2, 0);
    records.Add({record.id, HostPartKind::kBookmark, 0, data});
    records.CloseOpen();
}

void CFBookmarks::Advance() {
    ++m_cursor;
    if (m_cursor < m_list.size()) {
        m_nextCp = m_list[m_cursor].cp;
    } else {
        m_list.clear();
        m_cursor = 0;
        m_nextCp = kNoBookmarkCp;
    }
}

}  // namespace pvword
