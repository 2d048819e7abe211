#pragma once

#include <optional>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

// The length-prefixed strings of [MS-OLEDS] 2.1.4 and 2.3.1.
namespace pvword {

// A u32 length that counts the terminating NUL, then the characters; the NUL is not kept. None when the length runs
// past the bytes.
std::optional<String> ReadLengthPrefixedAnsi(ByteReader& reader);
void WriteLengthPrefixedAnsi(ByteWriter& writer, std::string_view text);

// [MS-OLEDS] 2.3.1 ClipboardFormatOrAnsiString: 0 for none; 0xFFFFFFFF or 0xFFFFFFFE and a standard format; else
// the length of a format's name.
struct ClipboardFormatField {
    u32 standard = 0;  // 0: none, or named
    String name;
};
std::optional<ClipboardFormatField> ReadClipboardFormat(ByteReader& reader);
void WriteClipboardFormat(ByteWriter& writer, const ClipboardFormatField& format);

}  // namespace pvword
