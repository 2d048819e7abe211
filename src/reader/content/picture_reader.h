#pragma once

#include <optional>

#include "hostblock/host_text_block.h"
#include "platform/base/byte_reader.h"
#include "reader/content/blip_entry.h"
#include "reader/content/field_frame.h"
#include "reader/content/hyperlinks.h"
#include "reader/content/ole_object.h"
#include "reader/format/state.h"

namespace pvword {

class CFThreadRecord;

// How a document stores its picture headers: the 68-byte PICF of Word 97-2003, the 58 bytes of Word 6/95 and
// WinWord 2.0 (16-bit borders), or the 46 bytes of WinWord 1.x (no borders or origin).
enum class PictureHeaderForm : u8 { kWord97, kWord6, kWinWord1 };

// Where the pictures of a document are read from, and how.
struct PictureSettings {
    ByteSpan data;     // the "Data" stream, or the document stream of the older formats
    u32 codePage = 0;  // of the ANSI names that items carry
    CFThreadRecord* threadRecord = nullptr;
    CFObjectReader* objects = nullptr;  // none: embedded objects are not read
    bool objectsAsPictures = false;     // embedded objects arrive as the pictures that show them
    PictureHeaderForm headerForm = PictureHeaderForm::kWord97;
    const CFHyperlinks* links = nullptr;  // resolves the names of linked pictures; none: they stay as stored
};

// What the character properties or the open EMBED field say of an embedded object at a picture character.
struct EmbeddedObject {
    ObjectKind kind = ObjectKind::kNone;
    u32 position = 0;  // the object's number under "ObjectPool", or the place of its OLE 1 stream
    bool inEmbedField = false;
};

// The embedded object that a picture character stands for: the open field's (an EMBED field's separator), else
// the one that the character properties name; none for a plain picture.
EmbeddedObject EmbeddedObjectAt(const FI_FIELD* field, const CWChp& chp);

// The picture header at the reader's position, widened to a PICF.
Picf ReadPictureHeader(const ByteReader& stream, PictureHeaderForm form);

// The scale of a picture ([MS-DOC] sprmPicScale) that a piece's property modifier sets over its header's, per mille.
struct PictureScale {
    u16 mx = 0;
    u16 my = 0;
};

// The picture of the shape whose text is being read: the BLIP that an object's picture stored in mapping mode 0
// stands for.
class ShapePictureSource {
public:
    virtual bool ReadShapePicture(CFBlipEntry& entry) const = 0;

protected:
    ~ShapePictureSource() = default;
};

// What the walker knows beside the picture's own header.
struct PictureContext {
    std::optional<PictureScale> scale;
    const ShapePictureSource* shape = nullptr;  // none outside the text of shapes
};

// Reads the picture that a character 0x01 stands for: its header in the "Data" stream and the data after it, in
// whichever of its stored forms, and makes the host's item of it.
class CFPictureReader {
public:
    explicit CFPictureReader(PictureSettings settings) : m_settings(settings) {}

    // The item for a picture character: a picture, or an embedded object with its picture.
    // The name that the picture's own drawing records give it goes into `name` when one is asked for.
    std::optional<HostItem> ReadItem(u32 fcPic, const EmbeddedObject& object, const PictureContext& context = {},
                                     WString* name = nullptr) const;
    // The picture whose header stands at fcPic; none when the picture is dropped, and then its character with it.
    // Only an object's picture may be its shape's.
    std::optional<CFBlipEntry> ReadPicture(u32 fcPic, const PictureContext& context = {}, bool object = false) const;
    // The item of the object table for an entry; none when the entry yields nothing the host can show.
    std::optional<HostItem> MakeItem(const CFBlipEntry& entry) const;
    // The OLE item of an embedded object that the entry's picture presents; none when objects arrive as their
    // pictures or the object cannot be found.
    std::optional<HostItem> MakeObjectItem(const CFBlipEntry& picture, ObjectKind kind, u32 position) const;
    // The name of a linked picture as the file that it links to, resolved against the document's base.
    void ResolveLink(CFBlipEntry& entry) const;

private:
    void ReadData(CFBlipEntry& entry, ByteReader data, bool object, const ShapePictureSource* shape) const;
    static void ReadShapeBlip(CFBlipEntry& entry, const ShapePictureSource& shape);
    void ReadMetafile(CFBlipEntry& entry, ByteReader data, bool mayBeCut) const;
    void ReadLinkName(CFBlipEntry& entry, ByteReader data) const;
    void ReadBitmap(CFBlipEntry& entry, ByteReader data) const;
    void ReadShapeFile(CFBlipEntry& entry, ByteReader data) const;
    void ReadShapeRecords(CFBlipEntry& entry, ByteReader records) const;
    bool ReadFbse(CFBlipEntry& entry, ByteReader body) const;
    void Finish(CFBlipEntry& entry) const;

    PictureSettings m_settings;
};

// The properties of a picture's own drawing records: its name, its fill.
void ReadBlipOpt(CFBlipEntry& entry, ByteReader table, u32 count);

}  // namespace pvword
