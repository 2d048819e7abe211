#include "reader/legacy/legacy_fixtures.h"

#include <algorithm>

#include "common/msdoc/picture_records.h"
#include "platform/base/byte_writer.h"
#include "platform/storage/compound_file_writer.h"

namespace pvword::test {
namespace {

constexpr u32 kPage = 512;
constexpr u32 kFcMin = 384;

// An old formatted disk page: crun + 1 positions, one offset byte per run and the properties at the offsets.
struct OldRun {
    u32 limit;
    Bytes property;  // without its length byte; empty for none
};

void WriteOldPage(Image& image, u32 page, u32 first, const Vector<OldRun>& runs, size_t entrySize = 1) {
    const size_t at = size_t{page} * kPage;
    image.U32(at, first);
    for (size_t i = 0; i < runs.size(); ++i) image.U32(at + 4 * (i + 1), runs[i].limit);
    size_t free = 400;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].property.empty()) continue;
        image.U8(at + 4 * (runs.size() + 1) + entrySize * i, static_cast<u8>(free / 2));
        image.U8(at + free, static_cast<u8>(runs[i].property.size()));
        image.Put(at + free + 1, runs[i].property);
        free += (runs[i].property.size() + 2) & ~size_t{1};
    }
    image.U8(at + kPage - 1, static_cast<u8>(runs.size()));
}

// The WinWord character block with fBold set; the rest of the block is taken from the style.
const Bytes kWinWordBold{0x01};

// A Windows metafile of nothing but its header and its end record.
Bytes EmptyMetafile() {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U16(1).U16(9).U16(0x300).U32(12).U16(0).U32(3).U16(0);
    writer.U32(3).U16(0);
    return bytes;
}

// The picture header of the older formats (58 bytes, WinWord 1.x 46) over the metafile: a picture of 1440 x 720
// twips drawn in MM_ANISOTROPIC, with a thin top border where the header has borders.
Bytes OldPictureHeader(u16 headerSize, u32 dataSize) {
    Image header(headerSize);
    header.U32(0, headerSize + dataSize);
    header.U16(4, headerSize);
    header.U16(6, 8);  // mm
    header.U16(8, 2540);
    header.U16(10, 1270);
    header.U16(28, 1440);  // dxaGoal, dyaGoal
    header.U16(30, 720);
    header.U16(32, 1000);  // mx, my
    header.U16(34, 1000);
    if (headerSize > 46) header.U16(46, 0x0049);
    return header.Contents();
}

// An embedded OLE 1 object behind a header that gives its length: class "Package", its native data and a
// metafile picture of its own.
Bytes Ole1Object() {
    Bytes stream;
    ByteWriter writer(stream);
    const auto ansi = [&writer](std::string_view text) {
        writer.U32(static_cast<u32>(text.size() + 1)).Append(BytesOf(text)).U8(0);
    };
    writer.U32(0x0501).U32(2);
    ansi("Package");
    ansi("");
    ansi("");
    writer.U32(5).Append(BytesOf(std::string_view("hello")));
    writer.U32(0x0501).U32(5);
    ansi("METAFILEPICT");
    const Bytes metafile = EmptyMetafile();
    writer.U32(2000).U32(1000).U32(static_cast<u32>(8 + metafile.size()));
    writer.U16(8).U16(2000).U16(1000).U16(0).Append(metafile);
    Image header(8);
    header.U32(0, static_cast<u32>(8 + stream.size()));
    header.U16(4, 8);
    Bytes object = header.Contents();
    object.insert(object.end(), stream.begin(), stream.end());
    return object;
}

Bytes ObjectData(OldObject object, u16 headerSize) {
    if (object == OldObject::kOle1Object) return Ole1Object();
    const Bytes metafile = EmptyMetafile();
    Bytes bytes = OldPictureHeader(headerSize, static_cast<u32>(metafile.size()));
    bytes.insert(bytes.end(), metafile.begin(), metafile.end());
    return bytes;
}

// The character run of a picture character: a WinWord 1.x block with fSpec and fcPic, or a Word 6 list with
// sprmCPicLocation (which also sets fSpec) and, for an object, sprmCFObj.
Bytes WinWord1PictureRun(u32 fcPic) {
    Image block(12);
    block.U16(0, 0x0200);
    block.U32(8, fcPic);
    return block.Contents();
}

Bytes Word6PictureRun(u32 fcPic, OldObject object) {
    Bytes grpprl{68, 4, 0, 0, 0, 0};
    Image location(4);
    location.U32(0, fcPic);
    std::copy(location.Contents().begin(), location.Contents().end(), grpprl.begin() + 2);
    if (object == OldObject::kOle1Object) grpprl.insert(grpprl.end(), {118, 1});
    return grpprl;
}

// A Clx of two pieces in file order, the second with a Prm that holds sprmCFBold (Word 6 code 85) and 1; and the
// bin tables of a fast-saved file.
void WriteWord6Pieces(Image& image, u32 split, u32 length) {
    const u32 clx = 3 * kPage + 256, bins = clx + 64;
    image.U16(10, 0x4);  // fComplex
    image.U32(352, clx);
    image.U32(356, 5 + 12 + 16);
    image.U8(clx, 2);
    image.U32(clx + 1, 12 + 16);
    const u32 cps[] = {0, split, length};
    for (size_t i = 0; i < 3; ++i) image.U32(clx + 5 + 4 * i, cps[i]);
    image.U32(clx + 5 + 12 + 2, 1024);
    image.U32(clx + 5 + 12 + 8 + 2, 1024 + split);
    image.U16(clx + 5 + 12 + 8 + 6, (85 << 1) | (1 << 8));
    for (const u32 table : {bins, bins + 10}) {
        image.U32(table, 1024);
        image.U32(table + 4, 1024 + length);
    }
    image.U16(bins + 8, 4);
    image.U16(bins + 18, 5);
    image.U32(184, bins);
    image.U32(188, 10);
    image.U32(192, bins + 10);
    image.U32(196, 10);
}

}  // namespace

void Image::U16(size_t at, u16 value) {
    U8(at, static_cast<u8>(value));
    U8(at + 1, static_cast<u8>(value >> 8));
}

void Image::U32(size_t at, u32 value) {
    U16(at, static_cast<u16>(value));
    U16(at + 2, static_cast<u16>(value >> 16));
}

void Image::Put(size_t at, std::string_view text) {
    Require(at + text.size() <= m_bytes.size(), ErrorCode::kInternal);
    std::copy(text.begin(), text.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

void Image::Put(size_t at, ByteSpan bytes) {
    Require(at + bytes.size() <= m_bytes.size(), ErrorCode::kInternal);
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

Bytes BuildWinWord1(OldObject picture) {
    const std::string_view text = picture == OldObject::kNone ? "Hello world\r\n" : "Hello\x01world\r\n";
    const u32 fcMac = kFcMin + static_cast<u32>(text.size());
    Image image(4 * kPage);
    image.U16(0, 0xA59B);
    image.U32(24, kFcMin);
    image.U32(28, fcMac);
    image.U32(52, static_cast<u32>(text.size()));
    image.U32(94, 3 * kPage);  // the style sheet, behind the bin pages
    image.U16(310, 1);         // cpnBteChp
    image.U16(312, 1);         // cpnBtePap
    image.Put(kFcMin, text);
    // Associated strings: the length word, then the entries; the third is the title.
    const u32 assoc = 3 * kPage + 64;
    image.U32(268, assoc);
    image.U16(272, 13);
    image.U16(assoc, 13);
    image.Put(assoc + 2, std::string_view("\0\0\x04Memo\0\0\0\0", 11));
    // One bookmark, "there", at "world": a PlcfBkf of 12-byte entries and its names.
    const u32 starts = assoc + 32, names = starts + 32;
    image.U32(220, starts);
    image.U16(224, 4 + 12);
    image.U32(starts, 6);
    image.U32(starts + 4, 11);
    image.U32(214, names);
    image.U16(218, 8);
    image.U16(names, 8);
    image.Put(names + 2, std::string_view("\x05there", 6));
    if (picture == OldObject::kNone) {
        WriteOldPage(image, 1, kFcMin, {{kFcMin + 6, {}}, {kFcMin + 11, kWinWordBold}, {fcMac, {}}});
    } else {
        const u32 fcPic = 3 * kPage + 256;
        image.Put(fcPic, ObjectData(picture, OldPicf::kWinWord1Size));
        WriteOldPage(
            image, 1, kFcMin,
            {{kFcMin + 5, {}}, {kFcMin + 6, WinWord1PictureRun(fcPic)}, {kFcMin + 11, kWinWordBold}, {fcMac, {}}});
    }
    WriteOldPage(image, 2, kFcMin, {{fcMac, {}}});
    return image.Contents();
}

Bytes BuildFastSavedWinWord2() {
    // The file holds "Hello world\r\n" and, appended, "big " with one byte more in its paragraph run.
    const std::string_view original = "Hello world\r\n", appended = "big \r";
    const u32 fcMac = kFcMin + static_cast<u32>(original.size() + appended.size());
    const u32 ccpText = 17, clx = 3 * kPage, bins = clx + 64;
    Image image(4 * kPage);
    image.U16(0, 0xA5DB);
    image.U16(2, 45);
    image.U16(10, 0x4);  // fComplex
    image.U32(24, kFcMin);
    image.U32(28, fcMac);
    image.U32(52, ccpText);
    image.U32(160, bins);  // PlcfbteChpx
    image.U16(164, 10);
    image.U32(166, bins + 10);  // PlcfbtePapx
    image.U16(170, 10);
    image.U32(286, clx);
    image.U16(290, 3 + 16 + 24);
    image.U16(322, 1);
    image.U16(324, 1);
    image.U16(318, 1);
    image.U16(320, 2);
    image.Put(kFcMin, original);
    image.Put(kFcMin + original.size(), appended);
    // Pcdt: CPs 0, 6, 10, 17 and the pieces "Hello ", "big ", "world\r\n".
    image.U8(clx, 2);
    image.U16(clx + 1, 16 + 24);
    const u32 cps[] = {0, 6, 10, ccpText};
    const u32 fcs[] = {kFcMin, kFcMin + 13, kFcMin + 6};
    for (size_t i = 0; i < 4; ++i) image.U32(clx + 3 + 4 * i, cps[i]);
    for (size_t i = 0; i < 3; ++i) image.U32(clx + 3 + 16 + 8 * i + 2, fcs[i]);
    for (const u32 table : {bins, bins + 10}) {
        image.U32(table, kFcMin);
        image.U32(table + 4, fcMac);
    }
    image.U16(bins + 8, 1);
    image.U16(bins + 18, 2);
    WriteOldPage(image, 1, kFcMin, {{fcMac, {}}});
    WriteOldPage(image, 2, kFcMin, {{kFcMin + 13, {}}, {fcMac, {}}});
    return image.Contents();
}

Bytes BuildWord6(const Word6Document& document) {
    const bool farEast = document.identifier != 0xA5DC;
    const u32 bytesPerChar = farEast ? 2 : 1;
    const u32 textBytes = static_cast<u32>(document.text.size()) * bytesPerChar;
    const u32 fcMac = 1024 + textBytes;
    const u32 fonts = 3 * kPage, sections = fonts + 64;
    Image image(6 * kPage);
    image.U16(0, document.identifier);
    image.U16(2, document.nFib);
    image.U16(10, document.flags);
    image.U32(24, 1024);
    image.U32(28, fcMac);
    image.U32(52, static_cast<u32>(document.text.size()));
    image.U32(136, sections);  // one section without properties
    image.U32(140, 20);
    image.U32(208, fonts);
    image.U32(212, 20);
    image.U16(394, 4);  // pnChpFirst, pnPapFirst, cpnBteChp, cpnBtePap
    image.U16(396, 5);
    image.U16(398, 1);
    image.U16(400, 1);
    for (size_t i = 0; i < document.text.size(); ++i) {
        if (farEast) {
            image.U16(1024 + 2 * i, static_cast<u16>(document.text[i]));
        } else {
            image.U8(1024 + i, static_cast<u8>(document.text[i]));
        }
    }
    // One font: cbFfnM1, ff, weight, chs, ibszAlt and the name.
    image.U16(fonts, 14);
    image.U8(fonts + 2, 11);
    image.U16(fonts + 4, 400);
    image.U8(fonts + 6, farEast ? 129 : 0);
    image.Put(fonts + 8, "Arial");
    image.U32(sections + 4, static_cast<u32>(document.text.size()));
    image.U32(sections + 8 + 2, 0xFFFFFFFF);
    if (document.objectAt) {
        const u32 fc = 1024 + *document.objectAt * bytesPerChar, fcPic = 2 * kPage + 256;
        image.Put(fcPic, ObjectData(document.object, sizeof(OldPicf)));
        WriteOldPage(image, 4, 1024,
                     {{fc, {}}, {fc + bytesPerChar, Word6PictureRun(fcPic, document.object)}, {fcMac, {}}});
    } else if (document.formattedAt) {
        const u32 fc = 1024 + *document.formattedAt * bytesPerChar;
        WriteOldPage(image, 4, 1024, {{fc, {}}, {fc + bytesPerChar, document.formattedSprms}, {fcMac, {}}});
    } else {
        WriteOldPage(image, 4, 1024, {{fcMac, {}}});
    }
    WriteOldPage(image, 5, 1024, {{fcMac, {}}}, 7);
    if (document.pieceSplit) WriteWord6Pieces(image, *document.pieceSplit, static_cast<u32>(document.text.size()));
    CompoundFileWriter compound;
    compound.Root().CreateStream(u"WordDocument")->Write(image.Contents());
    return compound.Serialise();
}

Bytes BuildPage128(const Page128Document& document) {
    constexpr u32 kSmallPage = 128;
    const std::string text = document.head + document.text;
    const u32 headEnd = kSmallPage + static_cast<u32>(document.head.size());
    const u32 fcMac = kSmallPage + static_cast<u32>(text.size());
    const u32 characterPage = (fcMac + kSmallPage - 1) / kSmallPage, paragraphPage = characterPage + 1;
    const u32 bookmarkPage = paragraphPage + 1;
    Image image((bookmarkPage + 1) * kSmallPage);
    image.U16(0, 0xBE31);
    image.U16(4, 0xAB00);  // the writing tool
    image.U32(14, fcMac);
    image.U16(18, static_cast<u16>(paragraphPage));
    image.U16(106, 0xFFFF);
    image.U16(116, document.flags);
    image.U16(126, document.codePage);
    image.Put(kSmallPage, text);
    // Character page: a plain run, then a bold one (the u16 at 0 has bit 8), in capitals when asked.
    const size_t chp = size_t{characterPage} * kSmallPage;
    image.U32(chp, kSmallPage);
    image.U32(chp + 4, headEnd + document.boldFrom);
    image.U16(chp + 8, 0xFFFF);
    image.U32(chp + 10, fcMac);
    image.U16(chp + 14, 20);
    image.U8(chp + 4 + 20, document.capitalsToo ? 4 : 2);
    image.U16(chp + 4 + 21, 0x0100);
    image.U8(chp + 4 + 23, 24);
    image.U8(chp + 4 + 24, document.capitalsToo ? 0x10 : 0);  // bit 12 of the u16 at 2
    image.U8(chp + 127, 2);
    const size_t pap = size_t{paragraphPage} * kSmallPage;
    image.U32(pap, kSmallPage);
    if (document.head.empty()) {
        image.U32(pap + 4, fcMac);
        image.U16(pap + 8, 0xFFFF);
        image.U8(pap + 127, document.runCount);
    } else {
        // The head's paragraph block: 17 bytes over the default, the running-head code in the border word.
        image.U32(pap + 4, headEnd);
        image.U16(pap + 8, 40);
        image.U32(pap + 10, fcMac);
        image.U16(pap + 14, 0xFFFF);
        image.U8(pap + 4 + 40, 17);
        image.U16(pap + 4 + 41 + 10, 0xFFB0);  // single spacing
        image.U8(pap + 4 + 41 + 16, document.headCode);
        image.U8(pap + 127, 2);
    }
    if (document.bookmark) {
        image.U16(22, static_cast<u16>(bookmarkPage));
        image.U16(120, static_cast<u16>(bookmarkPage + 1));
        image.U16(116, 1);
        // Flags; the starts {n 1, cb 4, CPs 6 and 11, entry: name 1}; the ends {n 0, cb 0, one CP}; the names.
        const size_t block = size_t{bookmarkPage} * kSmallPage;
        image.U16(block, 0x9);
        image.U16(block + 2, 1);
        image.U16(block + 4, 4);
        image.U32(block + 6, 6);
        image.U32(block + 10, 11);
        image.U16(block + 14, 1);
        image.U32(block + 22, 11);
        image.U16(block + 26, 2);
        image.Put(block + 28, std::string_view("\x05there\xFF", 7));
    }
    return image.Contents();
}

}  // namespace pvword::test
