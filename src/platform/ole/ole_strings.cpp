/*
 * Reads and writes strings that carry their length in front, and the clipboard format field, whose
 * first u32 is either a marker or such a length.
 */
#include "platform/ole/ole_strings.h"

namespace pvword {
namespace {

constexpr u32 kStandardFormatMarker = 0xFFFFFFFF;
constexpr u32 kStandardFormatMarkerMac = 0xFFFFFFFE;

std::optional<String> ReadCharacters(ByteReader& reader, u32 length) {
    // The length comes from the stream, so it is checked before Take.
    if (!reader.Has(length)) return std::nullopt;
    const ByteSpan text = BytesUpToNul(reader.Take(length));
    return String(text.begin(), text.end());
}

}  // namespace

std::optional<String> ReadLengthPrefixedAnsi(ByteReader& reader) {
    if (!reader.Has(4)) return std::nullopt;
    return ReadCharacters(reader, reader.U32());
}

void WriteLengthPrefixedAnsi(ByteWriter& writer, std::string_view text) {
    // Empty text is a bare 0 without a NUL; "abc" gives length 4, three characters and the NUL.
    if (text.empty()) {
        writer.U32(0);
        return;
    }
    writer.U32(static_cast<u32>(text.size() + 1)).Append(BytesOf(text)).U8(0);
}

std::optional<ClipboardFormatField> ReadClipboardFormat(ByteReader& reader) {
    if (!reader.Has(4)) return std::nullopt;
    const u32 marker = reader.U32();
    if (marker == kStandardFormatMarker || marker == kStandardFormatMarkerMac) {
        if (!reader.Has(4)) return std::nullopt;
        return ClipboardFormatField{.standard = reader.U32()};
    }
    // Here the marker is the name's length; 0 yields an empty name and standard 0.
    auto name = ReadCharacters(reader, marker);
    if (!name) return std::nullopt;
    return ClipboardFormatField{.name = std::move(*name)};
}

void WriteClipboardFormat(ByteWriter& writer, const ClipboardFormatField& format) {
    // A standard format wins over a name; with neither, a single 0 is written.
    if (format.standard != 0) {
        writer.U32(kStandardFormatMarker).U32(format.standard);
    } else {
        WriteLengthPrefixedAnsi(writer, format.name);
    }
}

}  // namespace pvword
