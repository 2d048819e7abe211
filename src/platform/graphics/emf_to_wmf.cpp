/*
 * Converts an EMF in two passes over the same bytes: the first copies them whole into comment
 * escapes, the second walks the records and hands them one by one to EmfTranslator, which appends
 * to the same WmfWriter. The EMF header gives the frame, and the frame gives the one scale that
 * both the window records and the translator use, so that drawn coordinates and window agree. The
 * translator must finish before the writer does, as its object deletions are records too. A
 * refused header, a misfit record or a CFError during translation gives none, and the partly
 * written output is dropped.
 */
#include "platform/graphics/emf_to_wmf.h"

#include <cmath>

#include "platform/base/byte_reader.h"
#include "platform/graphics/emf_records.h"
#include "platform/graphics/emf_translator.h"
#include "platform/graphics/wmf_writer.h"

namespace pvword {
namespace {

// [MS-WMF] 2.3.6.x META_ESCAPE ENHANCED_METAFILE: the EMF in slices, each with this head before its bytes.
struct EmbeddedEmfHead {
    le16 escape = kEscapeMfComment;
    le16 byteCount;                // of what follows this field
    le32 identifier = 0x43464D57;  // "WMFC"
    le32 commentType = 1;
    le32 version = 0x00010000;
    le16 checksum;
    le32 flags = 0;
    le32 recordCount;
    le32 currentSize;
    le32 remainingBytes;  // after this slice
    le32 emfSize;
};
static_assert(sizeof(EmbeddedEmfHead) == 38);

// The slice that each escape carries.
constexpr size_t kEmbeddedSlice = 0x2000;

// The WMF's coordinates stay within this, well inside 16 bits, so that shapes that reach past the frame still fit.
constexpr double kCoordinateRange = 16000;
// Caps the enlargement of small frames; enlarging keeps fractions of a pixel that rounding to
// whole units would lose.
constexpr double kMostUpscale = 16;

// [MS-WMF]: the one's complement of the XOR of the EMF's 16-bit words.
u16 EmbeddedChecksum(ByteSpan emf) {
    u16 words = 0;
    // Words are read low byte first, and the bound keeps emf[i + 1] inside the span. The words
    // 0x0001 and 0x0003 XOR to 0x0002, which is returned as 0xFFFD.
    for (size_t i = 0; i + 1 < emf.size(); i += 2) words ^= static_cast<u16>(emf[i] | emf[i + 1] << 8);
    return static_cast<u16>(~words);
}

void EmbedEmf(WmfWriter& out, ByteSpan emf) {
    // Rounds up, so 20000 bytes make 3 slices of 8192, 8192 and 3616 bytes, whose heads give
    // 11808, 3616 and 0 bytes remaining.
    const size_t records = (emf.size() + kEmbeddedSlice - 1) / kEmbeddedSlice;
    const u16 checksum = EmbeddedChecksum(emf);
    for (size_t offset = 0; offset < emf.size(); offset += kEmbeddedSlice) {
        const ByteSpan slice = emf.subspan(offset, std::min(kEmbeddedSlice, emf.size() - offset));
        Bytes parameters;
        ByteWriter writer(parameters);
        // The count leaves out the escape and byteCount fields, 4 bytes together: a full slice
        // gives 38 - 4 + 8192 = 8226.
        writer.Write(EmbeddedEmfHead{.byteCount = static_cast<u16>(sizeof(EmbeddedEmfHead) - 4 + slice.size()),
                                     .checksum = checksum,
                                     .recordCount = static_cast<u32>(records),
                                     .currentSize = static_cast<u32>(slice.size()),
                                     .remainingBytes = static_cast<u32>(emf.size() - offset - slice.size()),
                                     .emfSize = static_cast<u32>(emf.size())});
        // WmfWriter takes only whole words. The slice size is even, so only the last slice can
        // need the pad byte, which byteCount does not include.
        writer.Append(slice).PadTo(2);
        out.Record(WmfFunction::kEscape, parameters);
    }
}

// The frame, in hundredths of a millimetre, in pixels of the reference device; the bounds when it cannot be.
struct Frame {
    double left, top, right, bottom;
    double pixelsPerMillimetreX, pixelsPerMillimetreY;
};

Frame FrameOf(const EmfHeaderRecord& header) {
    // All four sizes must be positive, or the divisions below could be by zero; otherwise 96
    // pixels to the inch are assumed, about 3.78 per millimetre.
    const bool measured = header.devicePixels.x > 0 && header.devicePixels.y > 0 && header.deviceMillimetres.x > 0 &&
                          header.deviceMillimetres.y > 0;
    const double perMmX = measured ? double(header.devicePixels.x) / header.deviceMillimetres.x : 96 / 25.4;
    const double perMmY = measured ? double(header.devicePixels.y) / header.deviceMillimetres.y : 96 / 25.4;
    const RectL& f = header.frame;
    if (f.right > f.left && f.bottom > f.top) {
        // With 1920 pixels over 480 mm there are 4 pixels per millimetre, so a right edge of 10000
        // (100 mm) lands at 400.
        return {f.left * perMmX / 100,
                f.top * perMmY / 100,
                f.right * perMmX / 100,
                f.bottom * perMmY / 100,
                perMmX,
                perMmY};
    }
    const RectL& b = header.bounds;
    // The bounds include their last pixel, hence the 1: 0 to 99 is 100 wide. Adding it as a double
    // cannot overflow.
    return {double(b.left), double(b.top), double(b.right) + 1, double(b.bottom) + 1, perMmX, perMmY};
}

double ScaleFor(const Frame& frame) {
    // The farthest edge from the origin counts, not the size, as the edges themselves become
    // coordinates. The 1.0 keeps the divisor above zero. A reach of 32000 gives 0.5; one of 400
    // would give 40 and is cut to 16. Edges at -16000 and 16000 make an extent of 32000, which
    // still fits in an i16.
    const double reach =
        std::max({std::fabs(frame.left), std::fabs(frame.top), std::fabs(frame.right), std::fabs(frame.bottom), 1.0});
    return std::min(kMostUpscale, kCoordinateRange / reach);
}

std::optional<EmfHeaderRecord> ReadHeader(ByteReader reader) {
    if (!reader.Has(sizeof(EmfRecordHead) + sizeof(EmfHeaderRecord))) return std::nullopt;
    const auto head = reader.Read<EmfRecordHead>();
    const auto header = reader.Read<EmfHeaderRecord>();
    if (head.type != static_cast<u32>(EmfType::kHeader) || header.signature != EmfHeaderRecord::kSignature) {
        return std::nullopt;
    }
    // Only a lower limit, so that longer headers with further fields pass.
    if (head.size < sizeof(EmfRecordHead) + sizeof(EmfHeaderRecord) || head.size % 4 != 0) return std::nullopt;
    return header;
}

// Every record up to EMR_EOF (or the end); false when one does not fit.
bool TranslateRecords(ByteReader reader, EmfTranslator& translator) {
    while (reader.Has(sizeof(EmfRecordHead))) {
        const auto head = reader.Peek<EmfRecordHead>();
        // The lower limit also keeps the loop moving: a size of 0 would take nothing and never
        // end.
        if (head.size < sizeof(EmfRecordHead) || head.size % 4 != 0 || !reader.Has(head.size)) return false;
        const ByteSpan record = reader.Take(head.size);
        if (head.type == static_cast<u32>(EmfType::kEof)) break;
        if (head.type != static_cast<u32>(EmfType::kHeader)) translator.Translate(head.type, record);
    }
    return true;
}

}  // namespace

std::optional<Bytes> EmfToWmf(ByteSpan emf) {
    const auto header = ReadHeader(ByteReader(emf));
    if (!header) return std::nullopt;
    const Frame frame = FrameOf(*header);
    const double scale = ScaleFor(frame);
    WmfWriter out;
    EmbedEmf(out, emf);
    // Negative values travel as two's complement in the unsigned parameter: -5 becomes 0xFFFB.
    const auto wmf = [&](double value) { return static_cast<u16>(static_cast<i16>(std::lround(value * scale))); };
    out.Record(WmfFunction::kSetMapMode, {kMapModeAnisotropic});
    // These WMF records take y before x.
    out.Record(WmfFunction::kSetWindowOrg, {wmf(frame.top), wmf(frame.left)});
    out.Record(WmfFunction::kSetWindowExt, {wmf(frame.bottom - frame.top), wmf(frame.right - frame.left)});
    const EmfTranslator::WmfBox window = {static_cast<i16>(wmf(frame.left)), static_cast<i16>(wmf(frame.top)),
                                          static_cast<i16>(wmf(frame.right)), static_cast<i16>(wmf(frame.bottom))};
    EmfTranslator translator(out, EmfMapping(frame.pixelsPerMillimetreX, frame.pixelsPerMillimetreY), scale, window);
    try {
        if (!TranslateRecords(ByteReader(emf), translator)) return std::nullopt;
    } catch (const CFError&) {
        // A record shorter than its fields.
        return std::nullopt;
    }
    translator.Finish();
    return out.Finish();
}

}  // namespace pvword
