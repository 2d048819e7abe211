#include "reader/legacy/bookmarks_old.h"

#include <algorithm>

#include "common/code_page.h"
#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

constexpr u32 kShortestNameTable = 5;
constexpr u16 kExtendedMarker = 0xFFFF;
constexpr u8 kSingleByteLead = 0x20, kCp1252Lead = 0x10;

void AppendConverted(WString& text, Bytes& collected, u32 codePage) {
    if (collected.empty()) return;
    WString converted;
    MultiByteToWString(converted, collected, codePage);
    text += converted;
    collected.clear();
}

// The names in order: one per bookmark while the table holds them.
void ReadNames(ByteReader names, const OldBookmarkFormat& format, Vector<FI_BOOKMARK>& bookmarks) {
    for (FI_BOOKMARK& bookmark : bookmarks) {
        if (format.bytesPerChar == 1) {
            if (!names.Has(1)) return;
            const u8 cch = names.U8();
            if (!names.Has(cch)) return;
            if (cch != 0) MultiByteToWString(bookmark.name, names.Take(cch), format.codePage);
            continue;
        }
        if (!names.Has(2)) return;
        const u16 cch = names.U16();
        if (!names.Has(u64{cch} * 2)) return;
        const Vector<le16> stored = names.ReadArray<le16>(cch);
        Vector<u16> codes(stored.begin(), stored.end());
        bookmark.name = ConvertCharCodes(codes, format.codePage);
        bookmark.name.resize(std::min(bookmark.name.size(), bookmark.name.find(u'\0')));
    }
}

Vector<FI_BOOKMARK> ReadStarts(ByteSpan stream, FcLcb plc, const OldBookmarkFormat& format) {
    const u32 entrySize = format.oldFormat ? 12 : 8;
    const u32 count = plc.lcb < 4 ? 0 : (plc.lcb - 4) / entrySize;
    Vector<FI_BOOKMARK> bookmarks;
    if (count == 0) return bookmarks;
    ByteReader table = ByteReader(stream, ErrorCode::kRead).Seek(plc.fc).Sub(plc.lcb);
    for (const le32 cp : table.ReadArray<le32>(count)) bookmarks.push_back({WString(), cp});
    return bookmarks;
}

}  // namespace

WString ConvertCharCodes(std::span<const u16> codes, u32 codePage) {
    WString text;
    Bytes collected;
    for (const u16 code : codes) {
        const u8 lead = static_cast<u8>(code >> 8), trail = static_cast<u8>(code);
        if (code >= 0x8000) {
            collected.push_back(lead);
            collected.push_back(trail);
            continue;
        }
        if (lead == kSingleByteLead) {
            collected.push_back(trail);
            continue;
        }
        AppendConverted(text, collected, codePage);
        if (code < 0x100 || lead == kCp1252Lead) text.push_back(kCodePage1252[trail]);
    }
    AppendConverted(text, collected, codePage);
    return text;
}

Vector<FI_BOOKMARK> ReadOldBookmarks(ByteSpan stream, const StructureLocations& at, const OldBookmarkFormat& format) {
    if (at.plcfBkf.Empty() || at.sttbfBkmk.lcb < kShortestNameTable) return {};
    try {
        Vector<FI_BOOKMARK> bookmarks = ReadStarts(stream, at.plcfBkf, format);
        if (bookmarks.empty()) return {};
        ByteSpan table = ByteReader(stream, ErrorCode::kRead).Seek(at.sttbfBkmk.fc).Take(at.sttbfBkmk.lcb);
        if (ByteReader(table).U16() == kExtendedMarker) table = table.subspan(2);
        ByteReader head(table);
        if (!head.Has(2)) return {};
        const u32 length = std::min<u32>(head.U16(), static_cast<u32>(table.size()));
        if (length < 3) return {};
        ReadNames(ByteReader(table.subspan(2, length - 2)), format, bookmarks);
        return bookmarks;
    } catch (const CFError&) {
        return {};
    }
}

}  // namespace pvword
