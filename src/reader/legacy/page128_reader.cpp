#include "reader/legacy/page128_reader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/code_page.h"
#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

// A section table entry: the CP at which the section ends, a word, and where its property block lies.
constexpr size_t kSectionEntrySize = 10, kSectionTableHead = 4, kSectionBlockMost = 34;
constexpr u32 kNoBlock = 0xFFFFFFFF;

// The format's 64 fonts: numbers 0..15 are a fixed-pitch modern face, 16..55 a proportional roman one, the rest
// symbols.
struct FixedFont {
    u32 last;
    const char16_t* face;
    u8 pitchAndFamily;
    u8 charset;
};
constexpr FixedFont kFixedFonts[] = {
    {15, u"Courier New", 0x31, 0},
    {55, u"Times New Roman", 0x12, 0},
    {63, u"Symbol", 0x12, 2},
};
constexpr u32 kFontCount = 64;

// The head of a table of the bookmark block; none when its size does not fit in what is left.
std::optional<std::pair<u32, u32>> TableHead(ByteReader& block) {
    if (!block.Has(4)) return std::nullopt;
    const i16 count = block.I16(), size = block.I16();
    if (count < 0 || size < 0) return std::nullopt;
    const u64 total = (u64(size) + 4) * u64(count) + 4;
    if (total >= block.Remaining()) return std::nullopt;
    return std::pair<u32, u32>{static_cast<u32>(count), static_cast<u32>(size)};
}

// The starts: n CPs, and in each entry the 1-based index of the bookmark's name.
bool ReadBookmarkStarts(ByteReader& block, Vector<FI_BOOKMARK>& bookmarks, Vector<u16>& nameIndexes) {
    const std::optional<std::pair<u32, u32>> head = TableHead(block);
    if (!head || head->first == 0 || head->second != 4) return false;
    const Vector<le32> cps = block.ReadArray<le32>(head->first + 1);
    for (u32 i = 0; i < head->first; ++i) {
        ByteReader entry = block.Sub(4);
        bookmarks.push_back({WString(), cps[i]});
        nameIndexes.push_back(entry.U16());
    }
    return true;
}

bool SkipTables(ByteReader& block, u32 count) {
    for (u32 table = 0; table < count; ++table) {
        const std::optional<std::pair<u32, u32>> head = TableHead(block);
        if (!head) return false;
        block.Skip(4 * (u64{head->first} + 1) + u64{head->first} * head->second);
    }
    return true;
}

// Gives each bookmark the name its index selects; an index outside the names leaves it unnamed.
bool ReadBookmarkNames(ByteReader& block, Vector<FI_BOOKMARK>& bookmarks, const Vector<u16>& nameIndexes,
                       u32 codePage) {
    if (!block.Has(2)) return false;
    block.Skip(2);
    Vector<WString> names;
    while (block.Has(1)) {
        const i8 length = block.I8();
        if (length < 0 || !block.Has(static_cast<u8>(length))) break;
        WString name;
        if (length > 0) MultiByteToWString(name, block.Take(static_cast<u8>(length)), codePage);
        names.push_back(std::move(name));
    }
    for (size_t i = 0; i < bookmarks.size(); ++i) {
        const u32 index = nameIndexes[i];
        if (index >= 1 && index <= names.size()) bookmarks[i].name = names[index - 1];
    }
    return true;
}

}  // namespace

CFPage128Reader::CFPage128Reader(ByteSpan file, const Page128Header& header, const Page128Services& services)
    : m_file(file),
      m_header(header),
      m_assembler(services.assembler),
      m_builder(services.assembler.Builder()),
      m_sections(services.sections),
      m_format(services.format),
      m_sectionState(services.sectionState),
      m_documentRecord(services.documentRecord),
      m_page(services.documentRecord.Header()),
      m_titleWanted(services.titleWanted),
      m_content(services.content) {}

void CFPage128Reader::Read() {
    m_assembler.SetDefaultTabs(m_header.defaultTabWidth == 0 ? 720 : m_header.defaultTabWidth);
    ReadTitle();
    ReadSections();
    InitFonts();
    ReadBookmarks();
    Walk();
}

// The summary block begins with the offset of the title within it; the title is a terminated 8-bit string. A block
// that cannot be read gives no title.
void CFPage128Reader::ReadTitle() {
    constexpr u32 kFirstTitleOffset = 18;
    const FcLcb at = m_header.summary;
    const ByteReader file(m_file);
    if (!m_titleWanted || at.lcb <= kFirstTitleOffset || !file.Has(u64{at.fc} + at.lcb)) return;
    const ByteSpan block = file.At(at.fc).Rest().first(at.lcb);
    const u16 offset = ByteReader(block).U16();
    if (offset < kFirstTitleOffset || offset >= block.size()) return;
    const ByteSpan rest = block.subspan(offset);
    WString title;
    MultiByteToWString(title, rest.first(std::ranges::find(rest, u8{0}) - rest.begin()), m_header.codePage);
    if (!title.empty()) m_documentRecord.SetTitle(title);
}

void CFPage128Reader::ReadSectionEntry(ByteReader& entry, u32 index) {
    m_sectionState.Reset(kSectionPart);
    SectionEntry& section = m_sections.At(index);
    section.endCp = entry.U32();
    entry.Skip(2);
    const u32 fc = entry.U32();
    if (fc != kNoBlock) {
        ByteReader block = ByteReader(m_file, ErrorCode::kRead).Seek(fc);
        const u8 length = block.U8();
        if (length != 0)
            DecodePage128Sep(block.TakeAtMost(std::min<size_t>(length, kSectionBlockMost)), m_sectionState.sep);
    }
    CWSep& sep = m_sectionState.sep;
    if (!sep.fPgnRestart) sep.pgnStart = index == 0 ? 1 : m_sections.At(index - 1).sep.pgnStart;
    section.sep = sep;
    FixSectionProps(section, 0);
}

void CFPage128Reader::ReadSections() {
    const FcLcb at = m_header.sectionTable;
    u32 count = 0;
    ByteReader table(ByteSpan{});
    if (at.lcb > 13) {
        table = ByteReader(m_file, ErrorCode::kRead).Seek(at.fc).Sub(at.lcb);
        count = table.U16();
        table.Skip(2);
        Require(u64{count} * kSectionEntrySize <= at.lcb - kSectionTableHead, ErrorCode::kDamaged);
    }
    m_sections.Init(std::max<u32>(count, 1), m_format.current.defaults);
    for (u32 s = 0; s < count; ++s) ReadSectionEntry(table, s);
    if (count == 0) FixSectionProps(m_sections.At(0), 0);
    m_sections.SetCurrent(0);
    const CWSep& first = m_sections.At(0).sep;
    m_format.current.sep = first;
    if (m_sections.Count() > 1) m_sections.SetNextBreak(m_sections.At(0).endCp);
    m_page.pageWidth = first.xaPage;
    m_page.pageHeight = first.yaPage;
    m_page.leftMargin = static_cast<u16>(first.dxaLeft);
    m_page.topMargin = static_cast<u16>(first.dyaTop);
    m_page.rightMargin = static_cast<u16>(first.dxaRight);
    m_page.bottomMargin = static_cast<u16>(first.dyaBottom);
    m_assembler.SetColumnWidth(ColumnWidth(m_sections, StoryKind::kMain));
}

// The bookmark block: a flag word, tables of {i16 n, i16 cb, n + 1 CPs, n entries of cb bytes} for the starts (each
// entry a 1-based name index and a word), the ends and up to two more, then the name count plus one and the names,
// each an i8 length and that many bytes; a negative length ends them. A block that does not hold what it says gives
// no bookmarks.
void CFPage128Reader::ReadBookmarks() {
    constexpr u16 kRequiredFlags = 0x9, kThirdTable = 0x2, kFourthTable = 0x4;
    Vector<FI_BOOKMARK>& bookmarks = m_content.bookmarks.List();
    bookmarks.clear();
    const FcLcb at = m_header.bookmarks;
    const ByteReader file(m_file);
    if (at.lcb >= 3 && file.Has(u64{at.fc} + at.lcb)) {
        ByteReader block(file.At(at.fc).Rest().first(at.lcb));
        const u16 flags = block.U16();
        Vector<u16> nameIndexes;
        if ((flags & kRequiredFlags) == kRequiredFlags && ReadBookmarkStarts(block, bookmarks, nameIndexes)) {
            const u32 skipped = 1 + ((flags & kThirdTable) != 0) + ((flags & kFourthTable) != 0);
            const bool named =
                SkipTables(block, skipped) && ReadBookmarkNames(block, bookmarks, nameIndexes, m_header.codePage);
            if (!named) bookmarks.clear();
        } else {
            bookmarks.clear();
        }
    }
    m_content.bookmarks.Prepare();
}

void CFPage128Reader::InitFonts() {
    u32 number = 0;
    for (const FixedFont& fixed : kFixedFonts) {
        for (; number <= fixed.last && number < kFontCount; ++number) {
            FI_CHARFORMAT font{};
            font.height = -200;
            font.weight = FI_CHARFORMAT::kNormal;
            font.quality = FI_CHARFORMAT::kDefaultQuality;
            font.pitchAndFamily = fixed.pitchAndFamily;
            font.charset = fixed.charset;
            SetFontName(font, fixed.face);
            m_format.fonts.Append(font);
        }
    }
}

}  // namespace pvword
