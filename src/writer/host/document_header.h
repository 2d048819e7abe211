#pragma once

#include "hostblock/section_record.h"
#include "platform/base/containers.h"
#include "pvword/pvword.h"
#include "writer/host/document_settings.h"
#include "writer/host/host_document.h"
#include "writer/host/links.h"
#include "writer/host/styles.h"

// What the writer takes from the host's document block before it writes anything: the settings, the styles, the
// list of names and the host's sections.
namespace pvword::fltexp {

class CFDocumentHeader {
public:
    // Settings the caller gives win over the document record's. A record that contradicts its own lengths is left
    // unread; a name list longer than its area and section records that do not fit the block are kInternal.
    void ReadDocumentHeader(const CFHostDocument& host, const FilterParams* params, CFHostStyles& styles);

    const DocumentSettings& Settings() const { return m_settings; }
    const PageBlock& Page() const { return m_page; }
    const Vector<WString>& Names() const { return m_names; }
    const Vector<HostSectionView>& SectionViews() const { return m_sectionViews; }
    // The base location, against which link targets are made relative.
    const CFLinkBase& LinkBase() const { return m_linkBase; }

private:
    void TakeCallerSettings(const FilterParams& params);
    void ReadRecord(ByteSpan record, CFHostStyles& styles);
    void ReadNameList(ByteSpan names, u16 count, u32 areaLength);

    DocumentSettings m_settings;
    PageBlock m_page;
    Vector<WString> m_names;
    Vector<HostSectionView> m_sectionViews;
    CFLinkBase m_linkBase;
};

// The caller's title block (a terminated UTF-16 string in global memory that stays the caller's); empty when it
// cannot be read.
WString ReadTitleHandle(HGLOBAL title);

}  // namespace pvword::fltexp
