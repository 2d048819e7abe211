/*
 * Reads an older Word document in stages that pass their results on through the shared services.
 * ReadFormatting installs the interpreters and then fills the document properties, fonts and
 * styles, and ReadText uses these when it reads the pieces and sections and walks the text. The
 * structures are found through the locations in the header and read from the same stream as the
 * text. The reader also answers the Word 6 handlers' questions about code pages.
 */
#include "reader/legacy/walk_legacy.h"

#include <algorithm>

#include "common/code_page.h"
#include "platform/base/byte_reader.h"
#include "reader/legacy/bookmarks_old.h"
#include "reader/legacy/font_tables_old.h"
#include "reader/story/host_styles.h"
#include "reader/story/numbering_sink.h"
#include "reader/word97/fib.h"
#include "reader/word97/sections97.h"

namespace pvword {
namespace {

// Any kind not named here is taken as WinWord 1, so a new format needs a case of its own.
LegacyKind KindOf(ImportFormatKind kind) {
    switch (kind) {
        case ImportFormatKind::kWord6: return LegacyKind::kWord6;
        case ImportFormatKind::kWord6FarEast: return LegacyKind::kWord6FarEast;
        case ImportFormatKind::kWinWord2: return LegacyKind::kWinWord2;
        default: return LegacyKind::kWinWord1;
    }
}

// The result is a copy that owns its bytes and does not depend on the stream's lifetime.
Bytes StructureBytes(ByteSpan stream, FcLcb at) {
    const ByteSpan bytes = ByteReader(stream, ErrorCode::kRead).Seek(at.fc).Take(at.lcb);
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace

DocumentProperties ReadOldDop(ByteSpan stream, FcLcb dop) {
    constexpr size_t kOldDopRoom = 66, kHeaderFlags = 1, kDxaTab = 24;
    std::array<u8, kOldDopRoom> bytes{};
    // At most 66 bytes are copied, and a shorter structure leaves the rest zero. With a length of
    // 20 the tab width at 24 reads as 0, which ReadDocumentProperties then turns into 720.
    CopyBytes(bytes, ByteReader(stream, ErrorCode::kRead).Seek(dop.fc).Take(std::min<u32>(dop.lcb, kOldDopRoom)));
    DocumentProperties properties;
    properties.headerFlags = bytes[kHeaderFlags];
    properties.defaultTabWidth = ByteReader(bytes).At(kDxaTab).U16();
    return properties;
}

// The handlers are built from m_services, not from the parameter, so m_services must stay declared
// before m_handlers.
CFLegacyReader::CFLegacyReader(const LegacyReaderServices& services)
    : m_services(services),
      m_handlers(services.word97, services.format.styles, services.slots, services.signals, services.format.current) {
    m_handlers.Word6().SetCodePages(this);
}

// Characters in the Macintosh character set are read in the Macintosh code page (SelectOldFont), the system's
// unless it has the Roman one.
void CFLegacyReader::UseMacintoshCharset() {
    constexpr u32 kMacRoman = 10000;
    // Where the system lacks this code page, the environment keeps the one it has.
    if (os::IsValidCodePage(kMacRoman)) m_services.format.codePages.Environment().macCodePage = kMacRoman;
}

// This is the code page of the assembler's current selection, not the document's, so it can change
// while the text is walked.
u32 CFLegacyReader::CurrentCodePage() const { return m_services.assembler.Selection().codePage; }

void CFLegacyReader::ReadFormatting() {
    LegacySettings settings;
    settings.kind = KindOf(m_services.header.kind);
    // The interpreters must be in their slots before styles or text are read, since both are
    // interpreted through them.
    m_handlers.Install(settings);
    // Text in the Macintosh character set takes the Macintosh code page of each charset.
    CodePageEnvironment& environment = m_services.format.codePages.Environment();
    if (m_services.legacy.macText) {
        environment.macCodePages = true;
        environment.macCodePage = m_services.legacy.macCodePage;
    }
    // The order matters: the style sheet needs the number of fonts, and the host styles need the
    // default tab width.
    ReadDocumentProperties();
    const u32 codePage = ReadFonts();
    // The assembler gets a code page record only when the document's code page differs from the
    // Macintosh one.
    if (codePage != m_services.legacy.macCodePage) m_services.assembler.SetCodePageRecord(codePage);
    ReadStyleSheet();
}

void CFLegacyReader::ReadFieldContent() {
    const ByteSpan stream = m_services.stream;
    const StructureLocations& at = m_services.header.at;
    CFFieldContent& content = m_services.content;
    CFFieldTables& tables = content.fields.Tables();
    tables.Read(StoryKind::kMain, StructureBytes(stream, at.plcfFldMom));
    tables.Read(StoryKind::kHeaders, StructureBytes(stream, at.plcfFldHdr));
    content.fields.SetDocument(m_services.header.kind, stream);
    content.hyperlinks.SetDataStream(stream, !m_services.legacy.oldFormat);
    const LegacyHeader& legacy = m_services.legacy;
    // Bookmark positions depend on the format and the character width, so the header's values go
    // along. The list must be filled before Prepare is called on it.
    content.bookmarks.List() = ReadOldBookmarks(stream, at, {legacy.oldFormat, legacy.bytesPerChar, legacy.codePage});
    content.bookmarks.Prepare();
}

void CFLegacyReader::ReadTitle() {
    // Other formats, and callers that did not ask for a title, leave the document record as it is;
    // so does an empty title below.
    if (!m_services.legacy.oldFormat || !m_services.titleWanted) return;
    const WString title =
        ReadAssocTitle(m_services.stream, m_services.header.at.sttbfAssoc, m_services.legacy.codePage);
    if (!title.empty()) m_services.documentRecord.SetTitle(title);
}

void CFLegacyReader::ReadDocumentProperties() {
    const FcLcb at = m_services.header.at.dop;
    DocumentProperties& dop = m_services.dop;
    dop = m_services.header.kind == ImportFormatKind::kWinWord1 ? ReadOldDop(m_services.stream, at)
                                                                : ReadDop(m_services.stream, at);
    // A width of zero would leave no distance between default tab stops. The replacement is stored
    // in dop, so the host styles and the walker see it too.
    if (dop.defaultTabWidth == 0) dop.defaultTabWidth = 720;
    m_services.assembler.SetDefaultTabs(dop.defaultTabWidth);
}

// The fonts, and with them the document's code page, which a Chinese Word 6/95 font table may still choose.
u32 CFLegacyReader::ReadFonts() {
    CFFontTable& fonts = m_services.format.fonts;
    CFCodePages& codePages = m_services.format.codePages;
    const FcLcb at = m_services.header.at.sttbfFfn;
    // A missing font table becomes an empty one, and the reader for the format still runs.
    const Bytes table = at.Empty() ? Bytes() : StructureBytes(m_services.stream, at);
    switch (m_services.header.kind) {
        // The two oldest formats keep the header's code page whatever their fonts are; only the
        // path below can return another.
        case ImportFormatKind::kWinWord1: ReadFontsWord1(fonts, table); return m_services.legacy.codePage;
        case ImportFormatKind::kWinWord2: ReadFontsWord2(fonts, table, codePages); return m_services.legacy.codePage;
        default: break;
    }
    const LegacyHeader& legacy = m_services.legacy;
    Word6FontCodePage codePage;
    codePage.documentCodePage = legacy.codePage;
    // Two bytes per character are what marks a Far East document here.
    codePage.farEast = legacy.bytesPerChar == 2;
    codePage.mayChooseChinese = legacy.mayChooseChinese;
    codePage.checkAfterFonts = legacy.checkCodePageAfterFonts;
    ReadFontTable6(fonts, table, codePages, codePage);
    // The structure went in with the header's code page and is read back after the call, because
    // the font table may have replaced it.
    return codePage.documentCodePage;
}

void CFLegacyReader::ReadStyleSheet() {
    CFStyleSheet& styles = m_services.format.styles;
    const FcLcb at = m_services.header.at.stshf;
    bool read = false;
    if (m_services.legacy.oldFormat) {
        // The old formats call their style reader even without a stored sheet, with empty bytes;
        // the others skip a missing sheet and so build no host styles.
        read = m_handlers.OldStyles().Read(at.Empty() ? Bytes() : StructureBytes(m_services.stream, at));
    } else if (!at.Empty()) {
        read = styles.Read(StructureBytes(m_services.stream, at), m_services.format.fonts.Count(),
                           StyleSheetFormat::kWord6);
    }
    if (read) BuildHostStyles();
}

// The host's style records, whose names are stored in the document's code page.
void CFLegacyReader::BuildHostStyles() {
    const DefaultTabs tabs = DefaultTabs::Every(m_services.dop.defaultTabWidth);
    CFHostStyleFormatter formatter(m_services.format, tabs, m_services.legacy.codePage);
    CWState& current = m_services.format.current;
    u32 count = 0;
    // Both calls use current as working space and report the number of records through count, so
    // they must finish before SetData takes the two.
    Bytes records = m_services.legacy.oldFormat ? m_handlers.OldStyles().BuildHostStyles(formatter, current, count)
                                                : m_services.format.styles.BuildHostStyles(formatter, current, count);
    m_services.documentRecord.SetData(count, std::move(records));
    // Without this reset, properties of the last style built could leak into the sections and text
    // that are read next.
    current.Reset(kAllParts);
}

void CFLegacyReader::ReadText() {
    const DocumentHeader& header = m_services.header;
    const LegacyHeader& legacy = m_services.legacy;
    // Only a fast-saved document has a piece table to read. This comes before the sections and the
    // walk, which both refer to the pieces.
    if (header.complex) m_services.pieces = PieceTable::Read(m_services.stream, header.at.clx, legacy.oldFormat);
    const ByteSpan stream = m_services.stream;
    // The older formats keep text, tables and data in one stream, so the same bytes stand in all
    // three places.
    const Word97Document document{header, m_services.dop, m_services.pieces, m_services.headers,
                                  Word97Streams{StreamBytes(stream), stream, stream}};
    SectionReading reading{m_services.sections,     m_services.headers,       m_services.format.current,
                           m_services.sectionState, *m_services.slots.grpprl, m_services.documentRecord.Header()};
    reading.shortSeds = legacy.oldFormat;
    reading.olderHeaders = true;
    // Section reading unpacks piece modifiers with the same function as the walker, so both read
    // the old one-byte sprm codes alike.
    reading.pieceSprms = LegacyPieceSprms;
    ReadSections97(document, reading);
    // The width comes from the section table, so it can be set only after ReadSections97 has
    // filled it.
    m_services.assembler.SetColumnWidth(ColumnWidth(m_services.sections, StoryKind::kMain));
    // The walker tells the two layouts apart by the pieces pointer: null means one continuous
    // stretch of text. It must therefore follow header.complex, even though the piece table object
    // exists in either case.
    const LegacyDocument text{header,
                              legacy,
                              m_services.dop,
                              m_services.headers,
                              header.complex ? &m_services.pieces : nullptr,
                              stream,
                              m_services.pictures};
    m_services.assembler.Tables().SetLegacyCellMarks(legacy.oldFormat);
    // The sink and the ANLD numbering are locals that the walker uses, so they must be declared
    // before it and last through Walk.
    CFNumberingSink sink(m_services.assembler, m_services.format.current, {}, 0, {}, m_services.numberTexts);
    CFAnldNumbering anld(m_services.numbering, *this);
    m_services.assembler.SetNumbering(&m_services.numbering);
    m_services.assembler.SetNumberTexts(&m_services.numberTexts);
    CFLegacyWalker walker(text, m_services.assembler, m_services.sections, m_services.format, m_services.slots,
                          m_services.content, {anld, sink, m_services.numbering});
    walker.Walk();
    // The assembler has the paragraph numbering only during the walk; the number texts stay set.
    m_services.assembler.SetNumbering(nullptr);
}

}  // namespace pvword
