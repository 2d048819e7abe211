/*
 * Builds host documents in memory out of made-up words, one generator function for each kind, with
 * MakeDocument choosing among them. A generator seeds its own Words, so its text depends only on
 * the seed and the scale, and feeds a DocumentBuilder that keeps the text, runs, records, tables
 * and objects of the current part in step. Positions in a part are one-based 16-bit numbers, which
 * is why long documents are cut into parts. The calls have an order: text first, then
 * EndParagraph, then MaybeEndPart, and Finish once at the end.
 */
#include "documents.h"

#include <zlib.h>

#include <array>
#include <string_view>

#include "hostblock/host_text_block.h"
#include "platform/base/byte_writer.h"

namespace pvbench {
namespace {

using namespace pvword;

// The host makes a new part well before a block's 65535 characters.
constexpr size_t kPartLength = 10000;

// Text stores these values as the run's format number. StartPart appends bold and then italic
// behind the plain format, so the order here and the order there must agree.
enum Look : u16 { kRegular = 1, kBold = 2, kItalic = 3 };

// The same words on every run: a linear congruential generator with fixed seeds.
class Words {
public:
    explicit Words(u32 seed) : m_state(seed) {}

    // A word of 2 to 10 letters; about one in four has an accented letter, which needs a font choice of its own.
    WString Next() {
        // Repeated letters are drawn more often: e fills 4 of the 27 places.
        constexpr std::u16string_view kLetters = u"eeeeaaaiiioonnrrsstlcdmphug";
        WString word;
        const u32 length = 2 + Draw(9);
        for (u32 i = 0; i < length; ++i) word += kLetters[Draw(static_cast<u32>(kLetters.size()))];
        // The accent replaces a letter, so the length stays as drawn. The second draw happens only
        // when the first gives 0.
        if (Draw(4) == 0) word[Draw(length)] = u'\u00E9';
        return word;
    }

    // The state wraps at 32 bits, and its low 8 bits are dropped because they repeat after short
    // cycles. From seed 1 the state becomes 1103527590, shifted 4310654, so Draw(60) gives 14.
    // `below` must not be 0.
    u32 Draw(u32 below) {
        m_state = m_state * 1103515245 + 12345;
        return (m_state >> 8) % below;
    }

private:
    u32 m_state;
};

// Builds the main text part by part, as the host does: runs of a few looks, paragraphs, part records, tables and
// pictures.
class DocumentBuilder {
public:
    DocumentBuilder() { StartPart(); }

    // Appends to the current part and keeps its character runs gapless: text with the look and
    // record of the last run lengthens that run, anything else opens a new one.
    void Text(WStringView text, Look look = kRegular, u16 record = 0, HostPartKind kind = HostPartKind::kHyperlink) {
        HostTextBlock& part = Part();
        const bool joins =
            !part.charRuns.empty() && part.charRuns.back().format == look && part.charRuns.back().recordId == record;
        if (joins) {
            part.charRuns.back().count = static_cast<u16>(part.charRuns.back().count + text.size());
        } else {
            FI_CHARRUN run = m_plainRun;
            run.format = look;
            // Taken before the text is appended: with 5 characters present the new run starts at
            // 6.
            run.first = static_cast<u16>(part.text.size() + 1);
            run.count = static_cast<u16>(text.size());
            run.recordId = record;
            // Record 0 means no record, and `kind` is then ignored.
            run.recordKind = record == 0 ? u8{0} : static_cast<u8>(kind);
            part.charRuns.push_back(run);
        }
        part.text += text;
    }

    // The newline counts as part of its paragraph: "Jane Example" at the start of a part gives the
    // range 1 to 13, and the next paragraph starts at 14.
    void EndParagraph() {
        Text(u"\n");
        HostTextBlock& part = Part();
        const u16 last = static_cast<u16>(part.text.size());
        part.paraRuns.push_back({.format = 1, .first = m_paragraphStart, .last = last});
        m_paragraphStart = static_cast<u16>(last + 1);
    }

    // Parts end between paragraphs, and never inside a table.
    void MaybeEndPart() {
        if (Part().text.size() >= kPartLength) {
            FinishPart();
            StartPart();
        }
    }

    // The record goes into the current part, so the text that carries the returned id must be
    // added before that part ends.
    u16 AddLink(WStringView target) {
        HostPart record{};
        // Incremented first, so ids start at 1 and never collide with the 0 that means no record.
        record.head.id = ++m_lastRecord;
        record.head.kind = HostPartKind::kHyperlink;
        ByteWriter(record.data).TerminatedUtf16(target);
        record.head.dataLength = static_cast<u32>(record.data.size());
        Part().partRecords.push_back(std::move(record));
        return m_lastRecord;
    }

    void AddPicture(Bytes payload) {
        HostItem item{};
        item.head.type = HostItemType::kPicture;
        item.head.scaleX = item.head.scaleY = 100;
        item.head.width = 1440;
        item.head.height = 720;
        // Must be read before the payload is moved away below.
        item.head.payloadLength = static_cast<u32>(payload.size());
        item.payload = std::move(payload);
        Part().objects.push_back(std::move(item));
        // One character holds the picture's place in the text; objects are stored in the same
        // order as these characters.
        Text(u"\x01");
    }

    // A table whose cells hold one paragraph each, filled by `cell`.
    template <class Cell>
    void Table(u16 rows, u16 columns, i32 width, Cell cell) {
        // `cell` writes through this same builder, row by row, and must neither end the part nor
        // the paragraph, which is done here. A cell's range runs from its first character to its
        // newline; with a width of 2000, column 3 begins at 6000.
        HostTableGrid grid{rows, columns, {}};
        for (u16 row = 0; row < rows; ++row) {
            for (u16 column = 0; column < columns; ++column) {
                const u16 first = static_cast<u16>(Part().text.size() + 1);
                cell(row, column);
                EndParagraph();
                const u16 last = static_cast<u16>(Part().text.size());
                grid.cells.push_back({first, last, column * width, width, 1, 0, {}});
            }
        }
        HostTextBlock& part = Part();
        part.tableList.push_back(std::move(grid));
        part.flags |= HostTextBlockHeader::kTableList | HostTextBlockHeader::kCellFormatTails;
        // One bordered format is added per part, however many tables the part holds.
        if (part.cellFormats.empty()) part.cellFormats.push_back(BorderedCell());
    }

    // Moves the document out, so the builder must not be used afterwards.
    HostDocument Finish() {
        FinishPart();
        return std::move(m_document);
    }

private:
    // The reference names the last part only until StartPart appends another, so fetch it again
    // after that.
    HostTextBlock& Part() { return m_document.parts.back(); }

    void StartPart() {
        HostTextBlock part = EmptyStoryBlock();
        // Kept before the runs are cleared: Text copies it so that new runs inherit the fields it
        // does not set itself.
        m_plainRun = part.charRuns[0];
        part.charRuns.clear();
        part.paraRuns.clear();
        FI_CHARFORMAT bold = part.charFormats[0], italic = part.charFormats[0];
        bold.weight = FI_CHARFORMAT::kBold;
        italic.italic = 1;
        part.charFormats.push_back(bold);
        part.charFormats.push_back(italic);
        part.flags |= HostTextBlockHeader::kCharRunTails | HostTextBlockHeader::kParaRunTails;
        m_document.parts.push_back(std::move(part));
        // Positions restart with each part, whereas record ids run on through the document.
        m_paragraphStart = 1;
    }

    // The terminator belongs to the last run and the last paragraph.
    void FinishPart() {
        HostTextBlock& part = Part();
        // An empty part gets a run of length 0 here, so that there is a last run to take the
        // terminator.
        if (part.charRuns.empty()) Text(u"");
        part.charRuns.back().count = static_cast<u16>(part.charRuns.back().count + 1);
        // After a finished paragraph this range holds the terminator alone: with 10200 characters
        // it is 10201 to 10201.
        part.paraRuns.push_back(
            {.format = 1, .first = m_paragraphStart, .last = static_cast<u16>(part.text.size() + 1)});
    }

    static HostCellFormat BorderedCell() {
        HostCellFormat format{};
        format.borderWidth.fill(15);
        format.borderColor.fill(HostCellFormat::kAutomaticColor);
        format.shading = HostCellFormat::kNoShading;
        format.rowFlags = HostCellFormat::kRowMayBreak | HostCellFormat::kNotHeaderRow;
        return format;
    }

    HostDocument m_document;
    FI_CHARRUN m_plainRun{};
    u16 m_paragraphStart = 1;
    u16 m_lastRecord = 0;
};

// Words to the count, a space after each but the last, every `lookEvery`-th in bold or italic.
void Sentence(DocumentBuilder& builder, Words& words, u32 count, u32 lookEvery = 12) {
    for (u32 i = 0; i < count; ++i) {
        // With the default of 12, word 11 (from 0) is italic, word 23 bold, word 35 italic again.
        // Separators are regular, so such a word forms a run of its own.
        const Look look = i % lookEvery == lookEvery - 1 ? (i / lookEvery % 2 ? kBold : kItalic) : kRegular;
        builder.Text(words.Next(), look);
        builder.Text(i + 1 == count ? u"." : u" ");
    }
}

HostDocument Prose(unsigned scale) {
    DocumentBuilder builder;
    Words words(1);
    for (unsigned paragraph = 0; paragraph < 700 * scale; ++paragraph) {
        // The length is drawn before the words: 60 to 119, and 74 for the first paragraph.
        Sentence(builder, words, 60 + words.Draw(60));
        builder.EndParagraph();
        builder.MaybeEndPart();
    }
    return builder.Finish();
}

HostDocument Tables(unsigned scale) {
    DocumentBuilder builder;
    Words words(2);
    for (unsigned table = 0; table < 100 * scale; ++table) {
        Sentence(builder, words, 20);
        builder.EndParagraph();
        builder.Table(10, 4, 2000, [&](u16, u16) { Sentence(builder, words, 1 + words.Draw(4)); });
        // Called after the whole table, which therefore stays in one part.
        builder.MaybeEndPart();
    }
    return builder.Finish();
}

HostDocument Links(unsigned scale) {
    DocumentBuilder builder;
    Words words(3);
    for (unsigned paragraph = 0; paragraph < 500 * scale; ++paragraph) {
        for (int link = 0; link < 4; ++link) {
            Sentence(builder, words, 8);
            builder.Text(u" ");
            const WString target = u"http://example.com/" + words.Next() + u"/" + words.Next() + u".html";
            const u16 id = builder.AddLink(target);
            // The three pieces share look and id and so join into one run; the plain space after
            // them starts another.
            builder.Text(words.Next(), kRegular, id);
            builder.Text(u" ", kRegular, id);
            builder.Text(words.Next(), kRegular, id);
            builder.Text(u" ");
        }
        builder.EndParagraph();
        builder.MaybeEndPart();
    }
    return builder.Finish();
}

void BigEndian(ByteWriter& out, u32 value) {
    const std::array<u8, 4> bytes{u8(value >> 24), u8(value >> 16), u8(value >> 8), u8(value)};
    out.Append(bytes);
}

void PngChunk(ByteWriter& out, std::string_view type, ByteSpan data) {
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    // The length counts the data alone, while the checksum covers type and data. IEND thus has
    // length 0 but still a checksum over its four letters.
    BigEndian(out, static_cast<u32>(data.size()));
    out.Append(typed);
    BigEndian(out, static_cast<u32>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A PNG picture of `side` x `side` pixels in shades that depend on `seed`, as the host hands one over.
Bytes PicturePayload(u32 side, u32 seed) {
    Bytes rows;
    for (u32 y = 0; y < side; ++y) {
        rows.push_back(0);  // no filter
        for (u32 x = 0; x < 3 * side; ++x) rows.push_back(static_cast<u8>(x * seed + y));
    }
    Bytes packed(compressBound(static_cast<uLong>(rows.size())));
    // Passed in as the capacity, which compressBound makes large enough, and returned as the
    // packed size, to which the buffer is then cut.
    uLongf size = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()), 6);
    packed.resize(size);
    Bytes header;
    ByteWriter head(header);
    BigEndian(head, side);
    BigEndian(head, side);
    head.Append(std::array<u8, 5>{8, 2, 0, 0, 0});  // 8-bit RGB
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ByteWriter out(png);
    PngChunk(out, "IHDR", header);
    PngChunk(out, "IDAT", packed);
    PngChunk(out, "IEND", {});

    HostPictureHeader picture{};
    picture.marker = HostPictureHeader::kMarker;
    // Counts the header, the two zero bytes and the PNG, and must match what is written below.
    picture.payloadLength = static_cast<u32>(sizeof(picture) + 2 + png.size());
    picture.scaleX = picture.scaleY = 100;
    std::ranges::copy(std::string_view("png"), picture.kind.begin());
    Bytes payload;
    ByteWriter(payload).Write(picture).Zeros(2).Append(png);
    return payload;
}

HostDocument Pictures(unsigned scale) {
    DocumentBuilder builder;
    Words words(4);
    for (unsigned paragraph = 0; paragraph < 40 * scale; ++paragraph) {
        Sentence(builder, words, 30);
        builder.Text(u" ");
        // Adding 1 avoids seed 0, which would make every row a single shade. Shades wrap at 256,
        // so seed 257 repeats the picture of seed 1.
        builder.AddPicture(PicturePayload(64, paragraph + 1));
        builder.EndParagraph();
        builder.MaybeEndPart();
    }
    return builder.Finish();
}

HostDocument Letter() {
    DocumentBuilder builder;
    Words words(5);
    for (const WStringView line :
         {u"Jane Example", u"12 High Street", u"Sometown", u"", u"29 December 2026", u"", u"Dear Mr Sample,"}) {
        builder.Text(line);
        builder.EndParagraph();
    }
    for (int paragraph = 0; paragraph < 4; ++paragraph) {
        Sentence(builder, words, 50, 20);
        builder.EndParagraph();
    }
    builder.Text(u"Yours sincerely,");
    builder.EndParagraph();
    // No EndParagraph follows: Finish closes this last paragraph with the terminator.
    builder.Text(u"Jane Example", kBold);
    return builder.Finish();
}

}  // namespace

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::kProse: return "prose";
        case Kind::kTables: return "tables";
        case Kind::kLinks: return "links";
        case Kind::kPictures: return "pictures";
        case Kind::kLetter: return "letter";
    }
    return "?";
}

HostDocument MakeDocument(Kind kind, unsigned scale) {
    switch (kind) {
        case Kind::kProse: return Prose(scale);
        case Kind::kTables: return Tables(scale);
        case Kind::kLinks: return Links(scale);
        case Kind::kPictures: return Pictures(scale);
        case Kind::kLetter: return Letter();
    }
    // A value outside the enumeration gives a document without content from any generator.
    return {};
}

}  // namespace pvbench
