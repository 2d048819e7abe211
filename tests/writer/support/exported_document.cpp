/*
 * Runs the export entry point on a host document built in memory and unpacks what it returns, so
 * that tests can look at single streams and the FIB. The written bytes can also be sent straight
 * through the importer, which gives a document to compare with the one that went in. That round
 * trip is built on the plain export and expects both codes to be 0.
 */
#include "writer/support/exported_document.h"

#include <gtest/gtest.h>

#include "frame/call_frame.h"
#include "platform/storage/compound_file.h"
#include "support/imported_blocks.h"
#include "writer/export.h"
#include "writer/support/host_document_builder.h"

namespace pvword::fltexp::test {
namespace {

// A stream that cannot be opened gives empty bytes, so a document without "Data" needs no special
// case.
Bytes StreamBytes(const Storage& root, WStringView name) {
    const StreamHandle stream = root.OpenStream(name);
    return stream ? stream->CopyAll() : Bytes();
}

}  // namespace

WString ExportedDocument::Text() const {
    ByteReader reader(wordDocument);
    // Both bounds are byte offsets and a character takes two bytes: 1024 to 1034 is five
    // characters.
    return reader.Seek(fib.base.fcMin).Utf16((fib.base.fcMac - fib.base.fcMin) / 2);
}

ExportedDocument ExportDocument(const HostDocument& document, const FilterParams* params) {
    CFGlobalMem host;
    CopyToGlobal(document.Serialize(), host);
    HGLOBAL handle = nullptr;
    ExportedDocument exported;
    exported.code =
        RunCall<CFExport, &CFExport::Run>(host.Handle(), intptr_t{-1}, &handle, params, static_cast<u32*>(nullptr));
    // Without a handle only the code is meaningful; the streams stay empty and the FIB stays
    // zeroed.
    if (!handle) return exported;
    CFGlobalMem result;
    result.Borrow(handle);
    // The file is copied out here because the block behind the handle is released below.
    exported.file.assign(result.Lock(), result.Lock() + result.Size());
    result.Free();
    GlobalFree(handle);
    const Storage root = OpenCompoundFile(ByteSpan(exported.file));
    exported.wordDocument = StreamBytes(root, u"WordDocument");
    exported.table = StreamBytes(root, u"1Table");
    exported.data = StreamBytes(root, u"Data");
    exported.fib = ByteReader(exported.wordDocument).Read<Fib>();
    return exported;
}

ReadBack WriteAndRead(const HostDocument& document, FilterParams* readParams) {
    const ExportedDocument written = ExportDocument(document);
    EXPECT_EQ(written.code, 0);
    pvword::test::ImportOutcome read = pvword::test::ImportBytes(written.file, readParams);
    EXPECT_EQ(read.code, 0);
    ReadBack back;
    back.block = std::move(read.block);
    // The view points into the block, so the bytes must be in their final place before they are
    // parsed.
    back.view = ParseHostDocument(back.block);
    return back;
}

}  // namespace pvword::fltexp::test
