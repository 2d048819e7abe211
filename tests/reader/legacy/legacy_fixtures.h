#pragma once

#include <optional>
#include <string>

#include "platform/base/containers.h"

// Small documents of the older formats, laid out as their headers describe them.
namespace pvword::test {

// A byte image that fields are written into at their offsets.
class Image {
public:
    explicit Image(size_t size) : m_bytes(size, 0) {}
    void U8(size_t at, u8 value) { m_bytes.at(at) = value; }
    void U16(size_t at, u16 value);
    void U32(size_t at, u32 value);
    void Put(size_t at, std::string_view text);
    void Put(size_t at, ByteSpan bytes);
    pvword::Bytes& Contents() { return m_bytes; }

private:
    pvword::Bytes m_bytes;
};

// What stands at a picture character of the fixtures.
enum class OldObject : u8 {
    kNone,
    kPicture,     // a picture header of the format over a metafile of 1440 x 720 twips
    kOle1Object,  // an OLE 1 object with a metafile of its own
};

// WinWord 1.x: "Hello world\r\n" with "world" bold and a bookmark "there" on it, its title "Memo" among the
// associated strings, its bin pages found from the style sheet's place. With a picture, the space is a picture
// character.
Bytes BuildWinWord1(OldObject picture = OldObject::kNone);

// A fast-saved WinWord 2.0 file: "Hello big world\r\n", whose "big " was appended in a later piece.
Bytes BuildFastSavedWinWord2();

// Word 6/95 as a compound file, with a font table and a section table. The identifier selects the variant; a
// Far-East one stores 16-bit text.
struct Word6Document {
    u16 identifier = 0xA5DC;
    u16 nFib = 101;
    u16 flags = 0;
    std::u16string text = u"Hello world\r";
    // Fast-saved: the text in two pieces split here, the second with a modifier that makes it bold.
    std::optional<u32> pieceSplit;
    // The character at this CP is a picture character that stands for the object.
    std::optional<u32> objectAt;
    OldObject object = OldObject::kPicture;
    // Or the character at this CP has a run of its own with these sprms.
    std::optional<u32> formattedAt;
    Bytes formattedSprms;
};
Bytes BuildWord6(const Word6Document& document);

// A 128-byte-page file with the text, its last character run bold.
struct Page128Document {
    std::string text = "Plain and bold\r\n";
    u32 boldFrom = 10;
    bool capitalsToo = false;  // the bold run is in capitals as well
    u16 codePage = 0;
    u16 flags = 0;
    u8 runCount = 1;        // of the paragraph page
    bool bookmark = false;  // "there" at CP 6, in a bookmark block behind the pages
    // A paragraph before the text marked as a running head with this code (bit 0 footer, bit 3 on the first page).
    std::string head;
    u8 headCode = 0x06;
};
Bytes BuildPage128(const Page128Document& document);

}  // namespace pvword::test
