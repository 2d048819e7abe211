#pragma once

#include "hostblock/document_block.h"
#include "pvword/pvword.h"
#include "writer/file/fib_image.h"

namespace pvword::fltexp::test {

// What the writer made of a host document: the code and, on success, the streams and the FIB.
struct ExportedDocument {
    u16 code = 0;
    Bytes file;
    Bytes wordDocument;
    Bytes table;
    Bytes data;  // "Data", empty when the document has none
    Fib fib{};

    // The text of the document's stories, from fcMin to fcMac.
    WString Text() const;
};

// With the caller's parameter block when one is given.
ExportedDocument ExportDocument(const HostDocument& document, const FilterParams* params = nullptr);

// The document that reading the written file gives, as bytes that the view points into.
struct ReadBack {
    Bytes block;
    HostDocumentView view;
};

// The reader is given the caller's parameter block when one is given.
ReadBack WriteAndRead(const HostDocument& document, FilterParams* readParams = nullptr);

}  // namespace pvword::fltexp::test
