#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "platform/base/record.h"
#include "reader/input/header_values.h"

namespace pvword {

// [MS-DOC] Pcd: where one piece of the text lies and which property modifier it carries.
struct Pcd {
    le16 flags;  // bit 0 fNoParaLast
    le32 fc;     // bit 30 fCompressed
    le16 prm;
};
static_assert(sizeof(Pcd) == 8);

// A grpprl in the table stream.
struct PropertyListPlace {
    u32 offset = 0;
    u32 length = 0;
};

// A piece of the document's text, decoded.
struct Piece {
    u32 cpFirst = 0;
    u32 cpLimit = 0;
    u32 fc = 0;               // file position of the first character
    bool compressed = false;  // one byte a character, code page 1252
    u16 prm = 0;
};

// [MS-DOC] Clx: the property lists of the pieces (Prc) and the piece table (PlcPcd).
class PieceTable {
public:
    // Reads the Clx at its place in the stream; the oldest formats store the Pcdt length in 16 bits.
    static PieceTable Read(ByteSpan stream, FcLcb clx, bool shortPcdtLength);

    u32 Count() const { return static_cast<u32>(m_pcds.size()); }
    Piece At(u32 index) const;
    // The first piece whose end lies at or beyond the position, if any.
    std::optional<u32> FindEndingAtOrAfter(u32 cp) const;
    u32 PropertyListCount() const { return static_cast<u32>(m_propertyLists.size()); }
    PropertyListPlace PropertyList(u32 index) const { return m_propertyLists[index]; }

private:
    Vector<PropertyListPlace> m_propertyLists;
    Vector<u32> m_cps;  // one more than pieces
    Vector<Pcd> m_pcds;
};

// The sprms of a Word 97 piece's modifier; empty when it names nothing that reading uses.
Bytes PiecePropertyList(const PieceTable& pieces, ByteSpan tableStream, u16 prm);

}  // namespace pvword
