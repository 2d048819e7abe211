#pragma once

#include "platform/base/byte_reader.h"
#include "reader/content/blip_entry.h"

// OfficeArt BLIP records ([MS-ODRAW] 2.2.23 OfficeArtBlip): the picture data of shapes and of pictures stored in
// the MM_SHAPE form.
namespace pvword {

class CFThreadRecord;

// Decodes the BLIP record at the reader's position into the entry. True when the record was a BLIP that the host
// understands, even when nothing usable came of it; false, with the reader left where it was, when the walk that
// found it should go on to the next record.
bool DecodeBlip(CFBlipEntry& entry, ByteReader& records, CFThreadRecord* threadRecord = nullptr);

// The size of a metafile picture from its header, where the picture header gives none.
void SizeWmfFromHeader(CFBlipEntry& entry, const ArtMetafileHeader& header);

}  // namespace pvword
