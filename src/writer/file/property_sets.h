#pragma once

#include "platform/base/containers.h"
#include "platform/storage/compound_file_writer.h"
#include "writer/file/property_hyperlinks.h"

// The two property sets of [MS-OLEPS] that a Word document carries: SummaryInformation with the title and the
// application's name, and DocumentSummaryInformation with the hyperlinks and the hyperlink base.
namespace pvword::fltexp {

// "PV_WORD" and the module's version. Readers know the files of this writer by it; the third number must stay at
// 300 or above, since below that they take a file for one of an older writer's.
String ApplicationName();

class CFPropertySets {
public:
    CFHyperlinkProperties& Hyperlinks() { return m_hyperlinks; }

    // A set that cannot be stored is left out: it never fails the document.
    void WriteSummaryInfo(WriterStorage& root, WStringView title) const;
    // Nothing is written when there are no hyperlinks and no base.
    void WriteDocSummaryInfo(WriterStorage& root, WStringView hyperlinkBase) const;

private:
    CFHyperlinkProperties m_hyperlinks;
};

}  // namespace pvword::fltexp
