#pragma once

#include <optional>

#include "hostblock/host_text_block.h"
#include "platform/base/byte_reader.h"
#include "reader/content/blip_entry.h"
#include "reader/content/ole_object.h"

namespace pvword {

class CFThreadRecord;

// Where the pictures of a Word 97-2003 document are read from, and how.
struct PictureSettings {
    ByteSpan data;     // the "Data" stream
    u32 codePage = 0;  // of the ANSI names that items carry
    CFThreadRecord* threadRecord = nullptr;
    CFObjectReader* objects = nullptr;  // none: embedded objects are not read
    bool objectsAsPictures = false;     // embedded objects arrive as the pictures that show them
};

// What the character properties or the open EMBED field say of an embedded object at a picture character.
struct EmbeddedObject {
    ObjectKind kind = ObjectKind::kNone;
    u32 position = 0;  // the object's number under "ObjectPool", or the place of its OLE 1 stream
    bool inEmbedField = false;
};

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

private:
    void ReadData(CFBlipEntry& entry, ByteReader data, const ShapePictureSource* shape) const;
    static void ReadShapeBlip(CFBlipEntry& entry, const ShapePictureSource& shape);
    void ReadMetafile(CFBlipEntry& entry, ByteReader data) const;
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
