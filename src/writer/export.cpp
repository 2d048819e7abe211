/*
 * Carries one export from the opened host document to the delivered result. Run goes through four
 * stages: opening and checking, reading, writing, then finishing and delivering. The writers share
 * the streams of m_file and the image m_fib: each structure is appended to a stream and recorded
 * in the image, which goes into the document stream once the rest is there. Language and default
 * tabs are settled while opening, before any style or text is written.
 */
#include "writer/export.h"

#include "common/language.h"
#include "writer/content/office_art_writer.h"
#include "writer/file/document_tail.h"

namespace pvword::fltexp {

CFExport::CFExport(HGLOBAL hostDocument, intptr_t file, HGLOBAL* result, const FilterParams* params, u32* size)
    : m_hostHandle(hostDocument), m_params(params), m_delivery(file, result, size) {}

void CFExport::OpenHostDocument() {
    m_host.OpenHostDocument(m_hostHandle);
    // Checked before anything is written, so that a call with nowhere to put the result fails
    // early.
    m_delivery.CheckTarget();
    m_params = ReadableParams(m_params);
    // With no readable parameters, or a country code of 0, the language stays kNeutralLanguage.
    if (m_params && m_params->countryCode != 0) m_languageId = CountryCodeToLcid(m_params->countryCode);
    m_propertyLists.SetDocumentLanguage(m_languageId);
    CheckDefaultTabs();
}

// A host whose paragraphs say, in a first stop of none, that they have no stops asks for no default ones either.
void CFExport::CheckDefaultTabs() {
    if (m_defaultTabs.Interval() == 0) return;
    CFTextBlock first;
    first.Parse(m_host.Parts());
    // With fewer than two paragraph formats nothing is looked at and the default interval stays.
    if (first.Count(BlockTable::kParaFormats) < 2) return;
    for (u32 index = 0; index < first.Count(BlockTable::kParaFormats); ++index) {
        const TabStop stop = first.ParaFormat(index).tabs[0];
        // One matching format is enough to turn default tabs off for the whole document. A first
        // stop at the unused position does not count when its kind is kRightMargin.
        if (stop.position == TabStop::kUnusedPosition && stop.kind != TabStop::kRightMargin) {
            m_defaultTabs.Set(0);
            return;
        }
    }
}

void CFExport::ReadHost() {
    m_header.ReadDocumentHeader(m_host, m_params, m_styles);
    const ByteSpan parts = m_host.Parts();
    m_sections.ReadSections(parts, m_host.Header().partCount, m_header.SectionViews(), m_header.Page());
    m_parts.Start(parts, m_host.Header().partCount);
}

// The structures after the text, each appended to its stream in the writer's fixed order; the FIB comes last.
void CFExport::WriteTables() {
    WordStreams& streams = m_file.Streams();
    // Taken after the whole text is written: the section table and the piece table both get this
    // same end position.
    const u32 lastCp = m_text.Cp();
    WriteTextboxPlcs(m_drawings, streams.table, m_fib);
    m_sectionTable.WritePlcfSed(streams.table, m_fib, m_sections.Sections(), lastCp, m_stories.HeaderStoryPositions());
    m_pages.WriteBinTables(streams);
    m_fields.WriteFieldPlcs(streams.table, m_fib);
    m_fields.WriteBookmarks(streams.table, m_fib);
    m_lists.WriteListTables(streams.table, m_fib);
    m_sectionTable.WriteSectionProperties(streams, m_sections.Sections());
    // The story lengths are read from the FIB image here, so they must be filled in before this
    // call.
    const auto& lengths = m_fib.Fields().rgLw97;
    WriteOfficeArt(m_drawings, streams, m_fib, m_header.Settings().pageColor,
                   {lengths.ccpText, lengths.ccpHdd, lengths.ccpTxbx, lengths.ccpHdrTxbx});
    WriteClx(streams.table, m_fib, lastCp);
    m_fonts.WriteFontTable(streams.table, m_fib);
    const DocumentBorderOptions& borders = m_sectionTable.BorderOptions();
    WriteDop(streams.table, m_fib,
             {m_defaultTabs.Interval(), m_sections.EvenPages(), borders.aroundHeader, borders.aroundFooter,
              m_header.Settings().pageColor != HostObjectRecord::kNoPageColor});
    // WriteFib copies the image into the stream and records the stream's end as cbMac, so a slot
    // set or a byte appended after it would be missing from the FIB.
    m_fib.WriteFib(streams.document, m_pictures.Count() != 0 || m_objects.Count() != 0 || !m_drawings.Empty());
}

// Without a style sheet that holds them, the host's styles are not named by the text.
void CFExport::BuildStyleSheet() {
    if (m_styleSheet.BuildStyleSheet(m_styles.Entries(), m_header.Names(), m_styleFormats)) {
        m_formats.SetStyles(&m_styles, m_styleFormats, &m_styles.IdMap());
        m_propertyLists.SetHasStyles(!m_styles.Entries().empty());
    }
}

void CFExport::WriteDocument() {
    // Create comes first because Root() reads an optional that is empty until then.
    m_file.Create();
    m_properties.WriteSummaryInfo(m_file.Root(), m_header.Settings().title);
    BuildStyleSheet();
    m_stories.WriteText();
    // The style sheet takes m_fib too, so it has to be written before WriteTables, which ends with
    // the FIB.
    m_styleSheet.WriteStyleSheet(m_file.Streams().table, m_fib);
    WriteTables();
    // The hyperlinks are collected while the text is written, so this set can't be written
    // together with the summary at the start.
    m_properties.WriteDocSummaryInfo(m_file.Root(), m_header.Settings().baseLocation);
}

void CFExport::Run() {
    OpenHostDocument();
    ReadHost();
    WriteDocument();
    const u64 size = m_file.Finish(m_result);
    m_delivery.Deliver(m_result, size);
}

}  // namespace pvword::fltexp
