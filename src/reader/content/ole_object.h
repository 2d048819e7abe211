#pragma once

#include <optional>

#include "hostblock/host_text_block.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/compound_file_writer.h"
#include "reader/content/blip_entry.h"

// Embedded objects: each is copied, never run, into a compound file of its own that the host's OLE item carries,
// with the document's picture of it as its cached presentation.
namespace pvword {

enum class ObjectKind : u32 {
    kNone = 0,
    kOle1 = 1,  // an OLE 1 stream in the "Data" stream
    kOle2 = 2,  // a storage under "ObjectPool"
};

struct ObjectSources {
    const Storage* root = nullptr;  // the document's; none for a document that is no compound file
    ByteSpan data;                  // the "Data" stream
};

class CFObjectReader {
public:
    explicit CFObjectReader(ObjectSources sources) : m_sources(sources) {}

    // The OLE item of the object at the position: the storage number under "ObjectPool" or the place of its OLE 1
    // stream. The entry is the picture that the document shows of it; none when the object cannot be found.
    std::optional<HostItem> MakeItem(const CFBlipEntry& picture, ObjectKind kind, u32 position);
    // The picture that an object under "ObjectPool" keeps of itself, into the entry: its size from "\3PIC" and
    // its metafile from "\3META"; a picture without a metafile takes the Macintosh picture of "\3PICT". False
    // when the object is not there.
    bool ReadObjectPictureStreams(CFBlipEntry& entry, ObjectKind kind, u32 position, bool asPicture) const;

private:
    std::optional<Storage> ObjectStorage(u32 position) const;
    static void ReadPictureSize(CFBlipEntry& entry, const Storage& object);
    static bool ReadMetafileStream(CFBlipEntry& entry, const Storage& object);
    static void ReadPictStream(CFBlipEntry& entry, const Storage& object);
    // Writes the OLE 1 object into the storage; its own metafile picture, when it has one.
    std::optional<Bytes> ConvertOle1(u32 position, WriterStorage& root) const;

    ObjectSources m_sources;
    u32 m_serial = 0;  // counts the OLE payloads of the call
};

// The document's picture of an object as a Windows metafile, the form of an object's presentation.
std::optional<Bytes> PresentationMetafile(const CFBlipEntry& picture);

}  // namespace pvword
