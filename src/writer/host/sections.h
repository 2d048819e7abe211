#pragma once

#include "hostblock/section_record.h"
#include "platform/base/containers.h"
#include "writer/host/document_settings.h"
#include "writer/host/section.h"

// The sections of the written document: one for each section break of the main text, with the page, the distances
// and the header and footer stories of the host section that the break closes.
namespace pvword::fltexp {

class CFSections {
public:
    // The main-text parts begin at `parts`; `views` are the host's section records. Break records that do not
    // begin at a part's first character, that do not ascend or that name a section the host lacks, and a part
    // without breaks after one with them, are kDamaged.
    void ReadSections(ByteSpan parts, u16 partCount, const Vector<HostSectionView>& views, const PageBlock& page);

    Vector<FE_SECTION>& Sections() { return m_sections; }
    const Vector<FE_SECTION>& Sections() const { return m_sections; }
    // Some section has even-page headers or footers: the document tells even from odd pages.
    bool EvenPages() const { return m_evenPages; }

private:
    void AddSection(u32 number, const Vector<HostSectionView>& views, const PageBlock& page);
    void TakeStories(FE_SECTION& section, const Vector<HostSectionView>& views);
    void SettlePageNumbers();

    Vector<FE_SECTION> m_sections;
    bool m_evenPages = false;
};

// The width of the section's main-text lines: that of its columns when they are evenly spaced, of its one column
// when the host gives its width; 0 for columns of different widths, where no line width holds for all.
u32 ColumnWidth(const FE_SECTION& section);

// A section as the host gives it when it gives none: the document's page, one column, no stories.
HostSectionView DefaultSectionView();

}  // namespace pvword::fltexp
