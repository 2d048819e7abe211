#pragma once

#include <initializer_list>

#include "platform/base/byte_writer.h"
#include "platform/graphics/wmf_records.h"

namespace pvword {

// Builds a Windows metafile in memory ([MS-WMF]): records are appended one by one, and Finish puts the header in
// front with the sizes that the records came to. Object slots are counted as [MS-WMF] 2.3.4 has the player fill
// them: each new object takes the lowest free slot, and deleting an object frees its slot.
class WmfWriter {
public:
    WmfWriter();

    // A record of 16-bit parameters, written in the order given (which is the order of [MS-WMF], often the reverse
    // of the order in which the call that the record stands for names them).
    void Record(WmfFunction function, std::initializer_list<u16> parameters);
    // A record of which the caller writes the parameters; they must come to an even number of bytes.
    void Record(WmfFunction function, ByteSpan parameters);

    // Records that create an object: the slot that the object takes.
    u16 CreateObject(WmfFunction function, ByteSpan parameters);
    void DeleteObject(u16 slot);

    size_t RecordCount() const { return m_records; }

    // The metafile: header, the records and the end-of-file record.
    Bytes Finish();

private:
    void Begin(WmfFunction function, size_t parameterBytes);

    Bytes m_bytes;
    ByteWriter m_writer;
    Vector<bool> m_slots;  // true: taken
    u32 m_largestWords = 0;
    size_t m_records = 0;
    u16 m_mostObjects = 0;
};

}  // namespace pvword
