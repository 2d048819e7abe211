#pragma once

#include <array>
#include <optional>

#include "platform/base/containers.h"
#include "platform/storage/compound_file.h"

// What the reader takes from a document's property sets ([MS-OLEPS]): the title, whether this system's own writer
// wrote the file, and the two user-defined properties that that writer stores.
namespace pvword {

struct DocumentPropertySets {
    WString title;
    bool ownWriter = false;        // the application name is the writer's
    std::array<u32, 4> version{};  // the writer's version, when it is well formed
    bool oldWriter = false;        // a version of the writer before 3.0, whose tables are read its own way
    WString linkBase;              // "_PID_LINKBASE"
    std::optional<u32> options;    // "PVW Options", the writer's options word
};

// Reads SummaryInformation and then the user-defined properties; every failure leaves the defaults. Documents of
// nFib 103 and 104 may store both under byte-swapped format ids.
DocumentPropertySets ReadDocumentPropertySets(const Storage& storage, u16 nFib);

// The text of an 8-bit string property in its set's code page (0: the ANSI code page); false when it cannot be
// converted. The property-set layer keeps such strings as their bytes.
bool NarrowPropertyText(WString& out, ByteSpan bytes, u32 codePage);

// The four numbers of a version written "a.b.c.d"; none when it is not in that form.
std::optional<std::array<u32, 4>> ParseWriterVersion(WStringView text);

}  // namespace pvword
