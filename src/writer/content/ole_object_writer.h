#pragma once

#include <optional>

#include "hostblock/text_block.h"
#include "writer/file/document_file.h"
#include "writer/host/object_items.h"

// Embedded objects: each object's own storage is copied whole under "ObjectPool" as "_" and its number, and its
// picture goes to "Data" for the EMBED field's 0x01 character to show. The object is only ever copied, never run.
namespace pvword::fltexp {

struct WrittenObject {
    u32 number = 0;         // of its storage "_%u"
    WStringView progId;     // empty when the object does not say
    u32 pictureOffset = 0;  // of its record in "Data"
    Bytes metafile;         // the picture that shows it, without a placeable header
    u16 xExt = 0;           // the metafile's extent in hundredths of a millimetre
    u16 yExt = 0;
};

class CFOleObjectWriter {
public:
    explicit CFOleObjectWriter(CFDocumentFile& file) : m_file(file) {}

    // None when the payload does not carry an object in the host's framing. An object whose storage cannot be
    // read or copied is kWrite.
    std::optional<WrittenObject> WriteOleObject(const HostItemView& item);
    // How many objects were written.
    u32 Count() const { return m_objectCount; }

private:
    u32 ProgIdIndex(WString progId);
    void WritePicture(const HostItemView& item, const class Storage& object, WrittenObject& written);

    CFDocumentFile& m_file;
    CFObjectItemCheck m_check;
    Vector<WString> m_progIds;  // in the order of first use
    u32 m_objectCount = 0;
};

}  // namespace pvword::fltexp
