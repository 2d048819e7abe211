#pragma once

#include <optional>

#include "platform/base/byte_reader.h"
#include "platform/storage/stream_bytes.h"
#include "reader/content/blip_entry.h"
#include "reader/content/shape.h"

// The drawings of a Word 97-2003 document ([MS-ODRAW] OfficeArtContent at fcDggInfo): the BLIP store and every
// shape, with the anchors of [MS-DOC] PlcfSpa that tie the top-level shapes to the text.
namespace pvword {

class CFThreadRecord;

struct OfficeArtSources {
    ByteSpan dggInfo;
    ByteSpan anchorsMain;     // PlcSpaMom
    ByteSpan anchorsHeaders;  // PlcSpaHdr
    StreamBytes document;     // the "WordDocument" stream, which holds the BLIPs of the store
    bool layoutInCell = false;
    bool ownWriter = false;  // written by our own writer, which wraps the shapes of headers as it means to
};

struct ShapeAnchor {
    u32 cp = 0;
    Fspa fspa{};
};

class CFOfficeArt {
public:
    // Reads everything; damage switches the drawings off rather than failing the document.
    void Read(const OfficeArtSources& sources, CFThreadRecord* threadRecord);
    bool On() const { return m_on; }
    bool OwnWriter() const { return m_ownWriter; }

    // The index of the shape anchored at the CP of the main text or of the header stories; none when there is none.
    std::optional<u32> ShapeAt(bool headers, u32 cp) const;
    FI_SHAPE& Shape(u32 index) { return m_shapes[index]; }
    const Vector<FI_SHAPE>& Shapes() const { return m_shapes; }
    // The picture of the store's BLIP number index (1-based) into the entry; true when one was taken.
    bool ReadFbse(CFBlipEntry& entry, u32 index) const;
    // The document's background colour from its page background, 0x80000000 when none.
    u32 BackgroundColour() const { return m_background; }

private:
    bool ReadTopLevel(ByteReader records);
    bool ReadDggContainer(ByteReader records);
    void ReadBlipStore(ByteSpan store);
    bool ReadDgContainer(ByteReader records);
    void ReadBackgroundCandidate(ByteReader records);
    void ReadShapeGroup(ByteReader records, u32 level, u32 parent);
    std::optional<FI_SHAPE> ReadShape(ByteReader records, u32 level, u32 parent, ShapeRect& groupRect) const;
    void MatchShapeAnchors(ByteSpan plc, bool headers);

    bool m_on = false;
    StreamBytes m_document;
    CFThreadRecord* m_threadRecord = nullptr;
    bool m_layoutInCell = false;
    bool m_ownWriter = false;
    Vector<ByteSpan> m_blips;  // the FBSE records of the store
    FI_SHAPE m_defaults;
    bool m_backgroundFound = false;
    u32 m_background = FI_SHAPE::kNoFill;
    Vector<FI_SHAPE> m_shapes;
    Vector<ShapeAnchor> m_anchorsMain;
    Vector<ShapeAnchor> m_anchorsHeaders;
};

// The properties of an OPT record that the reader knows; lengths from EMU to twips.
void ReadShapeOpt(FI_SHAPE& shape, ByteReader table, u32 count);

// Scales the members of the group at index into the size of the group's anchor.
void ScaleGroupChildren(Vector<FI_SHAPE>& shapes, size_t group);

}  // namespace pvword
