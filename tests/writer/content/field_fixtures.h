#pragma once

#include "hostblock/document_block.h"
#include "writer/content/field_marks.h"
#include "writer/support/exported_document.h"

// Host text with part records over some of its runs, and the field tables of what the writer made of it.
namespace pvword::fltexp::test {

// A stretch of text in a run of its own, covered by the record with this id (0 none).
struct Segment {
    WStringView text;
    u16 record = 0;
};

// One block of the segments, a paragraph ending at each U+000A; a run takes the kind of the record it names.
HostTextBlock BlockOf(std::initializer_list<Segment> segments, Vector<HostPart> records = {});

HostPart Record(u16 id, HostPartKind kind, Bytes data = {}, u32 value = 0);
// UTF-16 with its NUL.
Bytes TextData(WStringView text);
// The host's form of a field code: each token with its NUL, then an empty one.
Bytes Tokens(std::initializer_list<WStringView> tokens);

HostDocument DocumentOf(std::initializer_list<HostTextBlock> parts);

struct FieldEntry {
    u32 cp;
    Fld fld;
    friend bool operator==(const FieldEntry&, const FieldEntry&) = default;
};

// The entries of a field table and the CP that closes it; none when the FIB gives it no bytes.
struct FieldTable {
    Vector<FieldEntry> entries;
    u32 closingCp = 0;
};
FieldTable FieldTableOf(const ExportedDocument& exported, FibSlot slot);

// The sprm codes of the run properties ([MS-DOC] CHPX) of the character at this CP.
Vector<u16> RunSprmsAt(const ExportedDocument& exported, u32 cp);

}  // namespace pvword::fltexp::test
