/*
 * Turns a Word97Document description into the bytes of a .doc file. LayOut works out where the
 * formatted disk pages and the section properties lie behind the text, and the Write functions
 * then fill the document stream and the table stream. Place appends a structure to the table
 * stream and notes its offset and length, which WriteFib copies into the header, so WriteFib has
 * to run last. BuildWord97 stores the streams through the ordinary writer, while
 * BuildWord97InPieces scatters the sectors of the document stream.
 */
#include "reader/support/word97_document.h"

#include "platform/base/byte_writer.h"
#include "platform/storage/compound_file_writer.h"
#include "platform/storage/property_set_writer.h"
#include "support/raw_compound_file.h"

namespace pvword::test {
namespace {

// The FIB that WriteFib produces takes 900 bytes and must end before this offset.
constexpr u32 kTextFc = 1024;
// When there is a second piece, the first must end before this offset, which leaves it 2048 bytes:
// 1024 characters at two bytes each, or 2048 when compressed.
constexpr u32 kSecondPieceFc = 3072;

// FIB slots of [MS-DOC] FibRgFcLcb97 that the fixture fills.
enum Slot : size_t { kPlcfSed = 6, kPlcfHdd = 11, kPlcfBteChpx = 12, kPlcfBtePapx = 13, kDop = 31, kClx = 33 };

struct Layout {
    // The text, then the two formatted disk pages, then the section's properties.
    u32 chpxPage = 0, papxPage = 0, sepxFc = 0;
    Bytes document;
    Bytes table;
    Vector<std::pair<size_t, std::pair<u32, u32>>> slots;

    u32 Place(Slot slot, ByteSpan bytes) {
        const u32 at = static_cast<u32>(table.size());
        table.insert(table.end(), bytes.begin(), bytes.end());
        slots.push_back({slot, {at, static_cast<u32>(bytes.size())}});
        return at;
    }
};

u32 MainLength(const Word97Document& doc) { return static_cast<u32>(doc.text.size() + doc.secondPiece.size()); }

// The stories after the main text, which share its first piece.
WString LaterStories(const Word97Document& doc) { return doc.header + doc.headerTextBoxes; }
u32 LaterLength(const Word97Document& doc) { return static_cast<u32>(LaterStories(doc).size()); }

// With the default text of 29 characters, character 10 lies at 1024 + 20 = 1044, or at 1034 when
// compressed. With a second piece, character 31 lies at 3072 + 2 = 3074, as that piece holds one
// byte per character.
u32 FcOf(const Word97Document& doc, u32 cp) {
    if (!doc.secondPiece.empty() && cp >= doc.text.size())
        return kSecondPieceFc + cp - static_cast<u32>(doc.text.size());
    return kTextFc + cp * (doc.compressed ? 1 : 2);
}

void WriteFib(Layout& layout, const Word97Document& doc) {
    ByteWriter out(MutableByteSpan(layout.document).first(kTextFc));
    out.U16(0xA5EC).U16(193).U16(0).U16(0x409).U16(0).U16(doc.fibFlags).Zeros(20);
    out.U16(14).Zeros(28).U16(22);
    for (u32 i = 0; i < 22; ++i) {
        const u32 length = i == 3    ? MainLength(doc)
                           : i == 5  ? static_cast<u32>(doc.header.size())
                           : i == 10 ? static_cast<u32>(doc.headerTextBoxes.size())
                                     : 0;
        out.U32(length);
    }
    out.U16(93);
    for (size_t pair = 0; pair < 93; ++pair) {
        std::pair<u32, u32> value{0, 0};
        // When a slot was placed twice, the later entry wins. A caller's structure can thus
        // replace the zeroed Dop, which is placed before it, but not the Clx or the bin tables,
        // which come after.
        for (const auto& [slot, place] : layout.slots) {
            if (slot == pair) value = place;
        }
        out.U32(value.first).U32(value.second);
    }
    out.U16(0);
}

void WriteText(Layout& layout, const Word97Document& doc) {
    ByteWriter out(MutableByteSpan(layout.document).subspan(kTextFc));
    for (const char16_t ch : doc.text + LaterStories(doc)) doc.compressed ? out.U8(static_cast<u8>(ch)) : out.U16(ch);
    if (doc.secondPiece.empty()) return;
    ByteWriter second(MutableByteSpan(layout.document).subspan(kSecondPieceFc));
    for (const char16_t ch : doc.secondPiece) second.U8(static_cast<u8>(ch));
}

// [MS-DOC] PlcfHdd of one section whose odd header is the whole header story.
void WriteHeaderTable(Layout& layout, const Word97Document& doc) {
    if (doc.header.empty()) return;
    const u32 length = static_cast<u32>(doc.header.size());
    Bytes plc;
    ByteWriter out(plc);
    for (int i = 0; i < 8; ++i) out.U32(0);       // the note separators, an empty even header, the odd header's start
    for (int i = 0; i < 4; ++i) out.U32(length);  // the odd header ends where the empty footers and the rest begin
    out.U32(length).U32(length);
    layout.Place(kPlcfHdd, plc);
}

// A page of runs given by their limits; each run's properties lie at the end of the page, written from `offset` on.
Bytes Page(const Vector<u32>& fcs, const Vector<Bytes>& properties, size_t entrySize) {
    // fcs holds one more limit than there are runs. Limits and entries grow from the front while
    // the properties grow down from 500, so the runs must be few enough that the two do not meet.
    Bytes page(512);
    const u32 runs = static_cast<u32>(properties.size());
    ByteWriter out(MutableByteSpan(page).first(511));
    for (const u32 fc : fcs) out.U32(fc);
    size_t end = 500;
    Vector<std::pair<Bytes, u8>> stored;  // runs of equal properties share them
    for (u32 run = 0; run < runs; ++run) {
        u8 offset = 0;
        const auto same = std::ranges::find(stored, properties[run], &std::pair<Bytes, u8>::first);
        if (same != stored.end()) {
            offset = same->second;
        } else if (!properties[run].empty()) {
            // Offsets count units of two bytes so that they fit in one byte, which is why
            // properties start at an even place: 4 bytes go to 496 and are stored as 248. Offset 0
            // is left for runs without properties.
            end = (end - properties[run].size()) & ~size_t{1};
            std::copy(properties[run].begin(), properties[run].end(), page.begin() + static_cast<ptrdiff_t>(end));
            offset = static_cast<u8>(end / 2);
            stored.push_back({properties[run], offset});
        }
        // The entries follow the limits. For two paragraphs the second entry lies at 4 x 3 + 13 =
        // 25, and its other 12 bytes stay zero.
        page[4 * (runs + 1) + entrySize * run] = offset;
    }
    page[511] = static_cast<u8>(runs);
    return page;
}

void WriteCharacterPage(Layout& layout, const Word97Document& doc) {
    const u32 length = doc.pagesEnd.value_or(MainLength(doc) + LaterLength(doc));
    Vector<u32> fcs{FcOf(doc, doc.characterPageStart)};
    Vector<Bytes> properties;
    u32 at = doc.characterPageStart;
    for (const CharacterRun& run : doc.runs) {
        // Covers the gap before the run with an entry without properties. The runs must be in
        // order and not overlap. The default text with its bold run from 6 to 10 gives the limits
        // 0, 6, 10 and 29.
        if (run.first > at) fcs.push_back(FcOf(doc, run.first)), properties.push_back({});
        fcs.push_back(FcOf(doc, run.limit));
        Bytes chpx{static_cast<u8>(run.sprms.size())};
        chpx.insert(chpx.end(), run.sprms.begin(), run.sprms.end());
        properties.push_back(chpx);
        at = run.limit;
    }
    if (at < length) fcs.push_back(FcOf(doc, length)), properties.push_back({});
    const Bytes page = Page(fcs, properties, 1);
    std::copy(page.begin(), page.end(), layout.document.begin() + layout.chpxPage * 512);
}

void WriteParagraphPage(Layout& layout, const Word97Document& doc) {
    const WString all = doc.text + doc.secondPiece + LaterStories(doc);
    Vector<u32> fcs{FcOf(doc, doc.paragraphPageStart)};
    Vector<Bytes> properties;
    const u32 end = doc.pagesEnd.value_or(static_cast<u32>(all.size()));
    // Paragraph numbers count from the first mark on the page, which is not the first of the text
    // when paragraphPageStart lies further on.
    for (u32 cp = doc.paragraphPageStart, paragraph = 0; cp < end; ++cp) {
        if (all[cp] != u'\r' && all[cp] != u'\a') continue;
        fcs.push_back(FcOf(doc, cp + 1));
        const bool centred = std::ranges::find(doc.centredParagraphs, paragraph) != doc.centredParagraphs.end();
        Bytes papx = centred ? Bytes{0, 0, 0x03, 0x24, 1} : Bytes{0, 0};  // istd 0, sprmPJc80
        for (const auto& [number, sprms] : doc.paragraphSprms) {
            if (number == paragraph) papx.insert(papx.end(), sprms.begin(), sprms.end());
        }
        // The length counts words: 2 x cb - 1 bytes follow it, or 2 x cb' after a zero.
        const bool even = papx.size() % 2 == 0;
        // The bare 2 bytes give {0, 1}; the 5 bytes of a centred paragraph give {3}, as 2 x 3 - 1
        // = 5.
        const Bytes length =
            even ? Bytes{0, static_cast<u8>(papx.size() / 2)} : Bytes{static_cast<u8>(papx.size() / 2 + 1)};
        papx.insert(papx.begin(), length.begin(), length.end());
        properties.push_back(papx);
        ++paragraph;
    }
    const Bytes page = Page(fcs, properties, 13);
    std::copy(page.begin(), page.end(), layout.document.begin() + layout.papxPage * 512);
}

void WriteTableStream(Layout& layout, const Word97Document& doc) {
    const u32 length = MainLength(doc) + LaterLength(doc);
    layout.Place(kDop, Bytes(84));
    for (const auto& [slot, bytes] : doc.structures) layout.Place(static_cast<Slot>(slot), bytes);
    const u32 firstLength = static_cast<u32>(doc.text.size()) + LaterLength(doc);
    // A compressed piece stores twice its offset with bit 30 set: 1024 becomes 0x40000800.
    const u32 firstFc = doc.compressed ? (FcOf(doc, 0) * 2) | 0x40000000 : FcOf(doc, 0);
    Bytes clx;
    ByteWriter pieces(clx);
    if (!doc.pieceSprms.empty()) pieces.U8(1).U16(static_cast<u16>(doc.pieceSprms.size())).Append(doc.pieceSprms);
    if (doc.secondPiece.empty()) {
        // The size covers two character limits of 4 bytes and one piece descriptor of 8, so 16;
        // with two pieces it is 12 + 16 = 28.
        pieces.U8(2).U32(4 * 2 + 8).U32(0).U32(length).U16(0).U32(firstFc).U16(0);
    } else {
        pieces.U8(2).U32(4 * 3 + 8 * 2).U32(0).U32(firstLength).U32(length);
        pieces.U16(0).U32(firstFc).U16(0).U16(0).U32((kSecondPieceFc * 2) | 0x40000000).U16(doc.secondPiecePrm);
    }
    layout.Place(kClx, clx);
    Bytes chpBins, papBins;
    ByteWriter(chpBins).U32(FcOf(doc, 0)).U32(FcOf(doc, length)).U32(layout.chpxPage);
    ByteWriter(papBins).U32(FcOf(doc, 0)).U32(FcOf(doc, length)).U32(layout.papxPage);
    layout.Place(kPlcfBteChpx, chpBins);
    layout.Place(kPlcfBtePapx, papBins);
    Bytes sed;
    ByteWriter(sed).U32(0).U32(MainLength(doc)).U16(0).U32(layout.sepxFc).U16(0).U32(0xFFFFFFFF);
    layout.Place(kPlcfSed, sed);
    // 8 is the length of the two properties that follow, each a 2-byte code and a 2-byte value.
    ByteWriter(MutableByteSpan(layout.document).subspan(layout.sepxFc))
        .U16(8)
        .U16(0xB01F)
        .U16(static_cast<u16>(doc.pageWidth))
        .U16(0xB020)
        .U16(16838);  // sprmSXaPage, sprmSYaPage
}

Layout LayOut(const Word97Document& doc) {
    Layout layout;
    // Rounds up to a whole page. The default text ends at 1082, so the pages are 3 and 4, the
    // section properties start at 2560 and the stream is 3072 bytes long.
    layout.chpxPage = (FcOf(doc, MainLength(doc) + LaterLength(doc)) + 511) / 512;
    layout.papxPage = layout.chpxPage + 1;
    layout.sepxFc = (layout.papxPage + 1) * 512;
    // The size has to be final here, as the Write functions fill this buffer in place and do not
    // grow it.
    layout.document.resize(layout.sepxFc + 512);
    WriteText(layout, doc);
    WriteCharacterPage(layout, doc);
    WriteParagraphPage(layout, doc);
    WriteTableStream(layout, doc);
    WriteHeaderTable(layout, doc);
    WriteFib(layout, doc);
    return layout;
}

// A stream shorter than this would lie in the mini stream, which the pieces of a scattered file do not use.
Bytes PaddedOutOfTheMiniStream(Bytes stream) {
    if (stream.size() < cfb::kMiniStreamCutoff) stream.resize(cfb::kMiniStreamCutoff);
    return stream;
}

}  // namespace

Bytes BuildWord97(const Word97Document& doc) {
    const Layout layout = LayOut(doc);
    CompoundFileWriter file;
    WriterStorage root = file.Root();
    root.CreateStream(u"WordDocument")->Write(layout.document);
    if (doc.withTableStream) root.CreateStream(u"1Table")->Write(layout.table);
    if (!doc.data.empty()) root.CreateStream(u"Data")->Write(doc.data);
    if (!doc.application.empty()) {
        constexpr u32 kApplicationName = 18;
        PropertySetWriter summary;
        summary.Section(kSummaryInformation)
            .Set(kApplicationName, PropertyValue::Narrow(Bytes(doc.application.begin(), doc.application.end())));
        WritePropertySet(root, summary);
    }
    return file.Serialise();
}

Bytes BuildWord97InPieces(const Word97Document& doc) {
    const Layout layout = LayOut(doc);
    RawCompoundFile file(cfb::kVersion4);
    u32 previous = 0;
    // Entry 0 is the root, so 0 in previous means that no stream has been added yet: the first
    // becomes the root's child, and a later one the right sibling of the one before it.
    const auto add = [&](WStringView name, const Bytes& stream, bool scattered) {
        const Bytes padded = PaddedOutOfTheMiniStream(stream);
        const u32 entry = file.AddEntry(name, EntryType::kStream, file.AddChain(padded, scattered), padded.size());
        (previous == 0 ? file.Entry(0).child : file.Entry(previous).rightSibling) = entry;
        previous = entry;
    };
    add(u"WordDocument", layout.document, true);
    if (doc.withTableStream) add(u"1Table", layout.table, false);
    if (!doc.data.empty()) add(u"Data", doc.data, false);
    return file.Build();
}

}  // namespace pvword::test
