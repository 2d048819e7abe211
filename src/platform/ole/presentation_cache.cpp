/*
 * Loads an object's numbered presentation streams into memory, lets pictures be looked up or
 * replaced there, and writes them back. Load parses each stream and remembers its number, Set
 * changes only memory, and Save serialises each picture under its remembered number. The pictures
 * and their numbers lie in two parallel vectors, so an entry must be added to both at once.
 */
#include "platform/ole/presentation_cache.h"

#include <algorithm>
#include <cstdio>

#include "platform/ole/ole_strings.h"

namespace pvword {
namespace {

// [MS-OLEDS] 2.3.4: the fields between the target device and the data.
struct PresentationFields {
    le32 aspect;
    lei32 lindex;
    le32 advise;
    le32 reserved;
    le32 width;
    le32 height;
    le32 size;
};
// Seven 4-byte fields without padding, so that the block can be read and written in one piece.
static_assert(sizeof(PresentationFields) == 28);

WString StreamName(u32 number) {
    // Room for three digits and the NUL. The remainder keeps the number below 1000, so it always
    // fits: 7 gives "007". The append then leaves the NUL out.
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03u", number % PresentationCache::kMaxStreams);
    WString name = u"\2OlePres";
    name.append(digits, digits + 3);
    return name;
}

bool IsStandardFormat(u32 format) {
    return format == static_cast<u32>(ClipboardFormat::kMetafilePicture) ||
           format == static_cast<u32>(ClipboardFormat::kDib) ||
           format == static_cast<u32>(ClipboardFormat::kEnhancedMetafile);
}

}  // namespace

std::optional<Presentation> ParsePresentation(ByteSpan stream) {
    ByteReader reader(stream);
    const auto format = ReadClipboardFormat(reader);
    // A named format, or none, has standard 0, which IsStandardFormat refuses.
    if (!format || !IsStandardFormat(format->standard) || !reader.Has(4)) return std::nullopt;
    // The size counts itself.
    const u32 targetDeviceSize = reader.U32();
    // A size of 4 means no target device. Anything smaller would wrap around in the unsigned
    // subtraction and ask for a huge length.
    if (targetDeviceSize < 4 || !reader.Has(targetDeviceSize - 4)) return std::nullopt;
    Presentation presentation;
    const ByteSpan targetDevice = reader.Take(targetDeviceSize - 4);
    presentation.targetDevice.assign(targetDevice.begin(), targetDevice.end());
    if (!reader.Has(sizeof(PresentationFields))) return std::nullopt;
    const auto fields = reader.Read<PresentationFields>();
    // The data size is the stream's own claim, so it is checked before the data is taken.
    if (!reader.Has(fields.size)) return std::nullopt;
    presentation.format = static_cast<ClipboardFormat>(format->standard);
    presentation.aspect = static_cast<Aspect>(fields.aspect.get());
    presentation.lindex = fields.lindex;
    presentation.advise = fields.advise;
    presentation.width = fields.width;
    presentation.height = fields.height;
    const ByteSpan data = reader.Take(fields.size);
    presentation.data.assign(data.begin(), data.end());
    return presentation;
}

Bytes SerialisePresentation(const Presentation& presentation) {
    Bytes bytes;
    ByteWriter writer(bytes);
    WriteClipboardFormat(writer, {.standard = static_cast<u32>(presentation.format)});
    // The counterpart of the read: the 4 bytes of the size itself are included, so an empty target
    // device is stored as 4.
    writer.U32(static_cast<u32>(presentation.targetDevice.size() + 4)).Append(presentation.targetDevice);
    writer.Write(PresentationFields{.aspect = static_cast<u32>(presentation.aspect),
                                    .lindex = presentation.lindex,
                                    .advise = presentation.advise,
                                    .reserved = 0,
                                    .width = presentation.width,
                                    .height = presentation.height,
                                    .size = static_cast<u32>(presentation.data.size())});
    writer.Append(presentation.data);
    return bytes;
}

PresentationCache PresentationCache::Load(const Storage& object) {
    PresentationCache cache;
    for (u32 number = 0; number < kMaxStreams; ++number) {
        const StreamHandle stream = object.OpenStream(StreamName(number));
        // The first number without a stream ends the search.
        if (!stream) break;
        if (auto presentation = ParsePresentation(stream->CopyAll())) {
            cache.m_presentations.push_back(std::move(*presentation));
            cache.m_streamNumbers.push_back(number);
        }
        // A stream that did not parse still uses up its number, so that Set does not give it to a
        // new picture. With 000 and 002 readable and 001 not, the stream numbers are 0 and 2 and
        // the next one is 3.
        cache.m_nextNumber = number + 1;
    }
    return cache;
}

const Presentation* PresentationCache::Find(ClipboardFormat format, Aspect aspect) const {
    const auto found = std::ranges::find_if(m_presentations, [&](const Presentation& presentation) {
        return presentation.format == format && presentation.aspect == aspect;
    });
    return found == m_presentations.end() ? nullptr : &*found;
}

void PresentationCache::Set(Presentation presentation) {
    if (const Presentation* existing = Find(presentation.format, presentation.aspect)) {
        // Find points into m_presentations, so the difference is the index. The stream number at
        // that index stays, and Save writes the new picture where the old one was.
        m_presentations[existing - m_presentations.data()] = std::move(presentation);
    } else if (m_nextNumber < kMaxStreams) {
        // Both vectors grow together, which keeps index i in one matched to index i in the other.
        m_presentations.push_back(std::move(presentation));
        m_streamNumbers.push_back(m_nextNumber++);
    }
}

void PresentationCache::Save(WriterStorage& object) const {
    for (size_t i = 0; i < m_presentations.size(); ++i) {
        const StreamHandle stream = object.CreateStream(StreamName(m_streamNumbers[i]));
        Require(stream && stream->Write(SerialisePresentation(m_presentations[i])), ErrorCode::kWrite);
    }
}

}  // namespace pvword
