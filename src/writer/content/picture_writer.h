#pragma once

#include "hostblock/text_block.h"
#include "writer/content/picture_blip.h"
#include "writer/file/word_stream.h"
#include "writer/host/links.h"
#include "writer/host/object_items.h"

// The pictures that stand in the text: each is a record of "Data" ([MS-DOC] PICFAndOfficeArtData) that the
// character 0x01 points at with its picture location.
namespace pvword::fltexp {

class CFPictureWriter {
public:
    CFPictureWriter(WordStream& data, const CFLinkBase& links) : m_data(data), m_links(links) {}

    // The item's picture at the end of "Data", created when it is not yet; returns the record's offset. A picture
    // without a form that Word can show stands as a rectangle of its size.
    u32 WriteInlinePicture(const HostItemView& item, WStringView name);

    CFObjectNames& Names() { return m_names; }
    // How many pictures were written.
    u32 Count() const { return m_count; }

private:
    struct Record;

    bool WriteShape(Record& record, const HostPicture& picture, WStringView name);
    bool WriteLinkedShape(Record& record, const HostPicture& picture, WStringView name);
    void WritePlainWmf(Record& record, const HostPicture& picture);
    WStringView UniqueName(WStringView name);
    void WritePlaceholder(Record& record);
    u32 Append(Record& record);

    WordStream& m_data;
    const CFLinkBase& m_links;
    CFObjectNames m_names;
    u32 m_nextShapeId = kFirstInlineShapeId;
    u32 m_count = 0;

    static constexpr u32 kFirstInlineShapeId = 1025;
};

// The OfficeArt records of a picture shape without anchor, for "Data": SpContainer with FSP, FOPT (pib 1, no
// line, the name when there is one) and ClientAnchor, then the FBSE with its BLIP record. The BLIP's raw bytes
// are the caller's to write after it.
Bytes InlineShapeRecords(u32 shapeId, WStringView name, const Blip& blip, u32 foDelay);

// The UTF-16 file name that a named picture's payload links to; none when its data holds no name record.
std::optional<WString> LinkedFileName(const HostPicture& picture);

}  // namespace pvword::fltexp
