#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/compound_file_writer.h"

// The cached pictures of an OLE object: the "\2OlePres000" to "\2OlePres999" streams of its storage ([MS-OLEDS]
// 2.3.4 OLEPresentationStream). Only ever read and written: nothing here runs the object.
namespace pvword {

// The standard clipboard formats that presentations are kept in.
enum class ClipboardFormat : u32 {
    kMetafilePicture = 3,  // CF_METAFILEPICT: a Windows metafile without placeable header
    kDib = 8,              // CF_DIB: a packed device-independent bitmap
    kEnhancedMetafile = 14,
};

// [MS-OLEDS] 2.3.4 Aspect: what the picture shows of the object.
enum class Aspect : u32 { kContent = 1, kThumbnail = 2, kIcon = 4, kDocPrint = 8 };

// The advise flag with which a presentation is cached even when the object's own handler is not there.
constexpr u32 kAdviseForceBuiltin = 0x10;

struct Presentation {
    ClipboardFormat format = ClipboardFormat::kMetafilePicture;
    Aspect aspect = Aspect::kContent;
    i32 lindex = -1;
    u32 advise = kAdviseForceBuiltin;
    u32 width = 0;  // the picture's size in hundredths of a millimetre
    u32 height = 0;
    Bytes targetDevice;  // [MS-OLEDS] 2.3.5 DVTARGETDEVICE as stored; empty for none
    Bytes data;
};

class PresentationCache {
public:
    // The streams are numbered from 000 to 999.
    static constexpr u32 kMaxStreams = 1000;

    // The presentations in the storage, in the order of their stream numbers. A stream in a named clipboard format
    // (not a standard one), or one that ends early, is left out: it cannot be told apart from damage.
    static PresentationCache Load(const Storage& object);

    const Vector<Presentation>& Presentations() const { return m_presentations; }

    // The first presentation of the content in that format; none when there is none.
    const Presentation* Find(ClipboardFormat format, Aspect aspect = Aspect::kContent) const;

    // Replaces the picture of that aspect in that format, or adds it in a stream of its own when there is none.
    void Set(Presentation presentation);

    // Writes every presentation into the stream it came from, or the one it was given, in place of what is there;
    // the storage's other streams stay.
    void Save(WriterStorage& object) const;

private:
    Vector<Presentation> m_presentations;
    Vector<u32> m_streamNumbers;  // of each presentation
    u32 m_nextNumber = 0;         // past every stream that the storage had
};

// One OLEPresentationStream, parsed; none when it is not one in a standard format.
std::optional<Presentation> ParsePresentation(ByteSpan stream);
Bytes SerialisePresentation(const Presentation& presentation);

}  // namespace pvword
