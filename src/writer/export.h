/*
 * Wires the parts of an export together through member initializers. C++ builds members in the
 * order of their declaration, so a part has to stand below each part that its initializer uses;
 * moving one up would hand over an object that is not built yet. Host-side readers come first,
 * then the file and its shared tables, then the content writers, and the story writer, which takes
 * nearly all of them.
 */
#pragma once

#include "common/language.h"
#include "platform/os/global_memory.h"
#include "pvword/pvword.h"
#include "writer/content/drawing_objects.h"
#include "writer/content/field_writer.h"
#include "writer/content/ole_object_writer.h"
#include "writer/content/picture_writer.h"
#include "writer/file/delivery.h"
#include "writer/file/document_file.h"
#include "writer/file/fib_image.h"
#include "writer/file/property_sets.h"
#include "writer/format/default_tabs.h"
#include "writer/format/font_table.h"
#include "writer/format/list_tables.h"
#include "writer/format/property_lists.h"
#include "writer/format/section_properties.h"
#include "writer/format/style_sheet.h"
#include "writer/host/document_header.h"
#include "writer/host/host_document.h"
#include "writer/host/main_parts.h"
#include "writer/host/sections.h"
#include "writer/host/styles.h"
#include "writer/story/run_formats.h"
#include "writer/story/story_writer.h"
#include "writer/text/formatted_pages.h"
#include "writer/text/text_stream.h"

// The writer of one PV_Export call: it owns every part of the writer and runs them in their fixed order, from the
// host's document block to the Word 97-2003 document handed to the caller.
namespace pvword::fltexp {

class CFExport {
public:
    CFExport(HGLOBAL hostDocument, intptr_t file, HGLOBAL* result, const FilterParams* params, u32* size);
    // Members are built from one another, and a member-wise copy would not run those initializers
    // again to connect the copy's own parts.
    CFExport(const CFExport&) = delete;
    CFExport& operator=(const CFExport&) = delete;

    // Every failure is thrown; nothing is delivered then, and the destructor frees what was built.
    void Run();

private:
    void OpenHostDocument();
    void CheckDefaultTabs();
    void ReadHost();
    void BuildStyleSheet();
    void WriteDocument();
    void WriteTables();

    HGLOBAL m_hostHandle;
    // The caller's pointer until OpenHostDocument replaces it with what ReadableParams returns;
    // null is allowed from then on.
    const FilterParams* m_params;
    CFDelivery m_delivery;
    u16 m_languageId = kNeutralLanguage;

    CFHostDocument m_host;
    CFHostStyles m_styles;
    CFDocumentHeader m_header;
    CFSections m_sections;
    CFMainParts m_parts;

    CFDocumentFile m_file;
    CFPropertySets m_properties;
    // Shared by the writers that record where their structures lie; complete only when WriteTables
    // reaches its last call.
    FibImage m_fib;
    // Handed to several parts below at construction, though CheckDefaultTabs may still set the
    // interval to 0 afterwards, before any of them writes.
    DefaultTabs m_defaultTabs;
    CFFontTable m_fonts;
    CFListTables m_lists{m_fonts.SymbolFont()};
    CFPropertyLists m_propertyLists{m_defaultTabs, m_file.Streams().data};
    CFFormattedPages m_pages{m_propertyLists, m_defaultTabs, m_fib};
    CFStyleSheet m_styleSheet{m_propertyLists, m_defaultTabs, m_fonts, m_lists};
    // Filled by BuildStyleSheet and then passed to m_formats.
    Vector<FE_FORMAT> m_styleFormats;  // by style entry
    CFSectionTable m_sectionTable;
    CFTextStream m_text{m_file.Streams().document};
    CFRunFormats m_formats{m_defaultTabs, m_fonts};
    CFTableWriter m_tables;
    // Gets the hyperlink collection of m_properties, so that links met in the text reach the
    // property set written at the end.
    CFFieldWriter m_fields{
        {m_text, m_pages, m_formats.Chp(), m_formats.CharacterStyle(), m_formats.BaseFlags(), m_file.Streams().data},
        m_header.LinkBase(),
        m_properties.Hyperlinks()};
    CFPictureWriter m_pictures{m_file.Streams().data, m_header.LinkBase()};
    CFOleObjectWriter m_objects{m_file};
    CFDrawingObjects m_drawings{m_pictures.Names(), m_objects, m_styles, m_header.LinkBase()};
    CFStoryWriter m_stories{{m_text, m_pages, m_formats, m_fonts, m_lists, m_fib, m_tables, m_fields, m_pictures,
                             m_drawings, m_objects, m_styles},
                            m_parts,
                            m_sections};
    // Filled by Finish. Delivery to memory takes the block out of it; after delivery to a file the
    // block stays here and is freed with this object.
    CFGlobalMem m_result;
};

}  // namespace pvword::fltexp
