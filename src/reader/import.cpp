/*
 * Runs one import from the caller's arguments to the document block in the caller's slot. Import
 * checks the arguments, opens the input and reads the file header, whose kind sends control to
 * ReadWord97 or ReadLegacy. Both fill the same members: the styles and formatting states first,
 * then the field content and sections, and last the text parts that the assembler collects.
 * BuildResultBlock serializes these into global memory, and the slot receives the handle as the
 * last step. Readers local to one step are lent to longer-lived members through pointers, which
 * are taken back before the step ends.
 */
#include "reader/import.h"

#include "common/code_page.h"
#include "frame/call_frame.h"
#include "hostblock/document_block.h"
#include "platform/base/byte_reader.h"
#include "platform/os/memory_probe.h"
#include "reader/legacy/page128_reader.h"
#include "reader/legacy/walk_legacy.h"
#include "reader/result/result_block.h"
#include "reader/story/host_styles.h"
#include "reader/story/numbering_sink.h"
#include "reader/word97/body_walker.h"
#include "reader/word97/fib.h"
#include "reader/word97/sections97.h"

namespace pvword {
namespace {

// The system's code pages, asked about as choices need them; its ANSI code page is the base of every document.
CodePageEnvironment HostCodePages() {
    CodePageEnvironment environment;
    environment.ansiCodePage = os::kAnsiCodePage;
    const CodePageRow* ansi = CFCodePages::RowOfCodePage(environment.ansiCodePage);
    // The base page changes from its default only if the ANSI code page has a row in the table and
    // is installed.
    if (ansi != nullptr && environment.Installed(ansi->bit) != 0) environment.baseCodePageBit = ansi->bit;
    return environment;
}

// The bytes of a structure that the FIB locates in a stream; a structure beyond the stream's end is a short read.
Bytes StructureBytes(ByteSpan stream, FcLcb at) {
    // Copies the bytes, so the result doesn't depend on the stream's lifetime.
    const ByteSpan bytes = ByteReader(stream, ErrorCode::kRead).Seek(at.fc).Take(at.lcb);
    return Bytes(bytes.begin(), bytes.end());
}

// A structure of the drawings, which never fail a document: one beyond the stream's end is none.
ByteSpan DrawingBytes(ByteSpan stream, FcLcb at) {
    // Added in 64 bits, because a 32-bit sum could wrap and pass the check: 0xFFFFFFF0 + 0x20
    // would come out as 0x10. The result is a view into the stream, not a copy.
    if (u64{at.fc} + at.lcb > stream.size()) return {};
    return stream.subspan(at.fc, at.lcb);
}

// The options word of our own writer says that it laid out the shapes of headers itself.
constexpr u32 kOwnWriterOption = 0x4;

// Property lists stored out of line in the "Data" stream.
class DataStreamSource final : public PropertyDataSource {
public:
    // Holds a view, so the data stream must outlive the source.
    explicit DataStreamSource(ByteSpan data) : m_data(data) {}
    Bytes ReadData(u64 position, u32 count) override {
        const ByteSpan bytes = ByteReader(m_data, ErrorCode::kRead).Seek(position).Take(count);
        return Bytes(bytes.begin(), bytes.end());
    }

private:
    ByteSpan m_data;
};

// The parts that anchor text boxes: the main parts in place, and header and footer parts through copies that
// replace them once the boxes are in.
class FiledParts final : public AnchorParts {
public:
    FiledParts(Vector<HostTextBlock>& main, CFSectionTable& sections) : m_main(main), m_sections(sections) {}
    // Until this runs, changes to header and footer parts exist in the copies alone. It has to
    // come after the last edit and before the sections go into the result.
    void Commit() {
        for (auto& [place, block] : m_edited) Filed(place) = TextPart(std::move(block));
        m_edited.clear();
    }
    // Returns null for a place that doesn't exist: a main part past the end, an unknown section or
    // header kind, or a story index out of range.
    HostTextBlock* Part(const PartPlace& place) override {
        if (!place.header) return place.index < m_main.size() ? &m_main[place.index] : nullptr;
        if (place.section >= m_sections.Count() || place.storyKind >= kHeaderKindCount) return nullptr;
        if (place.index >= Stories(place).size()) return nullptr;
        // A part asked for again gets the copy made the first time, so that several boxes anchored
        // in one header add up instead of the last one replacing the others.
        for (auto& [at, block] : m_edited) {
            if (at.section == place.section && at.storyKind == place.storyKind && at.index == place.index)
                return &block;
        }
        m_edited.emplace_back(place, Filed(place).Block());
        return &m_edited.back().second;
    }

private:
    Vector<TextPart>& Stories(const PartPlace& place) {
        return m_sections.At(place.section).Stories(static_cast<HeaderKind>(place.storyKind));
    }
    TextPart& Filed(const PartPlace& place) { return Stories(place)[place.index]; }

    Vector<HostTextBlock>& m_main;
    CFSectionTable& m_sections;
    Deque<std::pair<PartPlace, HostTextBlock>> m_edited;  // keeps its blocks in place as it grows
};

}  // namespace

// The members are built in the order of their declaration in the class, not of this list.
// Services() is called while m_assembler is being built, so the states, fonts, styles, code pages
// and thread record that it hands out must stay declared before m_assembler.
CFImport::CFImport(HGLOBAL document, intptr_t file, const void* memory, u64* slot, FilterParams* params, u64)
    : m_documentHandle(document),
      m_file(file),
      m_memory(memory),
      m_slot(slot),
      m_params(params),
      m_styles(m_slots, m_signals, m_threadRecord.defaults),
      m_interpreter(m_styles, m_signals, m_current),
      m_codePages(HostCodePages()),
      m_numbering(m_slots, m_signals, m_interpreter, m_numberTexts),
      m_assembler(m_builder, m_records, Services(), m_sections, m_tables) {
    // The style sheet and the interpreter depend on each other: a style's property lists run
    // through the grpprl slot, and the interpreter holds the style sheet. The slots close this
    // circle once both exist.
    m_slots.grpprl = &m_interpreter;
    m_slots.style = &m_styles;
    // Both states share the thread record's defaults by pointer, so standard fonts that the style
    // sheet stores there later are seen by both.
    m_current.defaults = m_sectionState.defaults = &m_threadRecord.defaults;
    m_current.Reset(kAllParts);
    m_sectionState.Reset(kAllParts);
}

CFImport::~CFImport() = default;

FormatServices CFImport::Services() { return {m_current, m_fonts, m_styles, m_codePages, m_threadRecord.defaults}; }

void CFImport::PrepareImport() {
    RegisterThreadRecord(m_threadRecord);
    // The slot is tested before its first use, as the version is read from it and the result
    // written to it.
    Require(m_slot != nullptr && !os::IsBadWriteRange(m_slot, sizeof(u64)), ErrorCode::kVersion);
    // On entry the low 16 bits of the slot hold the caller's interface version. The slot is
    // cleared right after, so that the version can't be taken for a handle if the import fails.
    u32 version = static_cast<u16>(*m_slot);
    *m_slot = 0;
    m_caller.emplace(m_params);
    // A version in the parameter block takes precedence over the one in the slot.
    if (m_caller->Given()) version = m_caller->Version();
    Require(version >= kHostInterfaceVersion, ErrorCode::kVersion);
    // A caller with a higher version is accepted, but gets the block in the form of
    // kHostInterfaceVersion.
    m_version = kHostInterfaceVersion;
    OpenInput();
}

// The first source given wins: the global handle, then the file, then the memory pointer. With
// none of them the import fails with kRead.
void CFImport::OpenInput() {
    if (m_documentHandle != nullptr) return m_input.OpenGlobal(m_documentHandle);
    if (m_file != PV_NO_FILE) return m_input.OpenFile(m_file);
    Require(m_memory != nullptr, ErrorCode::kRead);
    m_input.OpenMemory(m_memory);
}

// A missing stream that isn't required leaves the target empty, so later steps see a stream of no
// bytes.
void CFImport::OpenStream(InputStream& into, WStringView name, bool required) {
    const StreamHandle stream = m_input.Root().OpenStream(name);
    Require(stream != nullptr || !required, ErrorCode::kNotADocument);
    if (stream == nullptr) return;
    if (const std::optional<ByteSpan> whole = stream->View(0, stream->Size())) {
        into.bytes = *whole;
        return;
    }
    // The stream lies in several pieces here. The span points into the copy, which must stay
    // unchanged while the span is in use.
    into.copy = stream->CopyAll();
    into.bytes = into.copy;
}

StreamBytes CFImport::OpenDocumentStream() const {
    // An input that isn't a compound file is the document stream as a whole.
    if (!m_input.IsCompound()) return StreamBytes(m_input.Bytes());
    StreamHandle stream = m_input.Root().OpenStream(u"WordDocument");
    Require(stream != nullptr, ErrorCode::kNotADocument);
    return StreamBytes(std::move(stream));
}

void CFImport::Import() {
    PrepareImport();
    m_documentStream = OpenDocumentStream();
    m_header = ReadFib(m_documentStream);
    if (m_header.kind == ImportFormatKind::kWord97) {
        ReadWord97();
    } else {
        // The older readers take one contiguous span, so a stream in pieces is gathered into
        // m_legacyDocument, a member that outlives them.
        ReadLegacy(m_documentStream.Read(0, m_documentStream.Size(), m_legacyDocument));
    }
    BuildResultBlock();
    // Must follow BuildResultBlock, which moves the document record out and back again; in between
    // there is no header or title to report.
    m_caller->WriteResults(m_documentRecord.Header(), m_documentRecord.Title());
    static_assert(sizeof(HGLOBAL) <= sizeof(u64));
    *m_slot = reinterpret_cast<uintptr_t>(m_result.Handle());
    // The host owns the block from here on. The handle has to be in the slot before Disown, and
    // Disown has to come before Free, or the block would be lost to the host.
    m_result.Disown();
    m_result.Free();
}

// The order matters: the fonts come before the styles, whose standard fonts are checked against
// the font count, and the interpreter gets its settings before it expands any style.
void CFImport::ReadFormatting() {
    m_dop = ReadDop(m_tableStream.bytes, m_header.at.dop);
    m_assembler.SetDefaultTabs(m_dop.defaultTabWidth);
    m_assembler.SetDocumentOptions(!m_dop.dontUseHtmlAutoSpacing, m_dop.tabForIndent);
    if (!m_header.at.sttbfFfn.Empty()) m_fonts.Read(StructureBytes(m_tableStream.bytes, m_header.at.sttbfFfn));
    InterpreterSettings settings;
    settings.hasListOverrides = !m_header.at.plfLfo.Empty();
    m_interpreter.SetSettings(settings);
    if (!m_header.at.stshf.Empty()) {
        m_styles.Read(StructureBytes(m_tableStream.bytes, m_header.at.stshf), m_fonts.Count(),
                      StyleSheetFormat::kWord97);
        const DefaultTabs tabs = DefaultTabs::Every(m_dop.defaultTabWidth);
        CFHostStyleFormatter formatter(Services(), tabs, os::kAnsiCodePage);
        u32 count = 0;
        Bytes records = m_styles.BuildHostStyles(formatter, m_current, count);
        m_documentRecord.SetData(count, std::move(records));
        // The style expansion used the current state as its working space; the sections and text
        // must not start from the last style's formatting.
        m_current.Reset(kAllParts);
    }
}

// Word 6/95 and WinWord 1.x/2.0 keep all their tables in the document stream; the 128-byte-page format is read
// whole by a reader of its own.
void CFImport::ReadLegacy(ByteSpan document) {
    if (m_header.kind == ImportFormatKind::kPage128) {
        const Page128Header header = ReadPage128Header(document, m_header);
        // The readers take the field content by reference, so it must be made before them.
        m_fieldContent.emplace(m_assembler, m_current, m_fonts, *m_caller);
        CFPage128Reader reader(
            document, header,
            {m_assembler, m_sections,
             FormatServices{m_current, m_fonts, m_styles, m_codePages, m_threadRecord.defaults}, m_sectionState,
             m_documentRecord, *m_fieldContent, (m_caller->Options() & PV_OPTION_TITLE) != 0});
        return reader.Read();
    }
    const LegacyHeader legacy = ReadLegacyFib(document, m_header);
    m_fieldContent.emplace(m_assembler, m_current, m_fonts, *m_caller);
    // Pictures and OLE 1 objects lie in the document stream, OLE 2 objects of Word 6/95 under "ObjectPool".
    CFObjectReader objects({m_input.IsCompound() ? &m_input.Root() : nullptr, document});
    const bool objectsAsPictures = m_caller->HasOption(PV_OPTION_OBJECTS_AS_PICTURES);
    // WinWord 1.x has a picture header form of its own; the other kinds that get this far share
    // the Word 6 form.
    const PictureHeaderForm headerForm =
        m_header.kind == ImportFormatKind::kWinWord1 ? PictureHeaderForm::kWinWord1 : PictureHeaderForm::kWord6;
    const CFPictureReader pictures({document, kCodePageAnsi, &m_threadRecord, &objects, objectsAsPictures, headerForm,
                                    &m_fieldContent->hyperlinks});
    CFLegacyReader reader({m_header, legacy, document, m_dop, m_pieces, m_assembler, m_sections, m_headers,
                           FormatServices{m_current, m_fonts, m_styles, m_codePages, m_threadRecord.defaults},
                           m_sectionState, m_interpreter, m_slots, m_signals, m_documentRecord, *m_fieldContent,
                           m_numbering, m_numberTexts, (m_caller->Options() & PV_OPTION_TITLE) != 0, &pictures});
    reader.ReadFormatting();
    reader.ReadFieldContent();
    // Needs the field content made above, because the document location is worked out by its
    // hyperlinks. It comes before the text because it also sets a mark on the tables.
    ReadPropertySets();
    reader.ReadTitle();
    reader.ReadText();
    // The reader was given the slots and is about to go out of scope, so they are set back to
    // handlers that live as long as the import.
    m_slots = HandlerSlots{&m_interpreter, nullptr, &m_styles};
}

void CFImport::ReadWord97() {
    // The header names the table stream, and without it the import fails. The "Data" stream may be
    // missing.
    OpenStream(m_tableStream, m_header.TableStreamName(), true);
    OpenStream(m_dataStream, u"Data", false);
    DataStreamSource data(m_dataStream.bytes);
    // The source is local to this method; the interpreter drops it at the end. It is set before
    // the formatting is read because property lists can refer to data stored out of line.
    m_interpreter.SetDataSource(&data);
    ReadFormatting();
    ReadFieldContent();
    m_pieces = PieceTable::Read(m_tableStream.bytes, m_header.at.clx, false);
    CFObjectReader objects({m_input.IsCompound() ? &m_input.Root() : nullptr, m_dataStream.bytes});
    const bool objectsAsPictures = m_caller->HasOption(PV_OPTION_OBJECTS_AS_PICTURES);
    const CFPictureReader pictures({m_dataStream.bytes, kCodePageAnsi, &m_threadRecord, &objects, objectsAsPictures,
                                    PictureHeaderForm::kWord97, &m_fieldContent->hyperlinks});
    CFOfficeArt art;
    // Comes after ReadFieldContent, which also reads the property sets: the options word used here
    // is one of them. A document without that word counts as not written by our own writer.
    art.Read({DrawingBytes(m_tableStream.bytes, m_header.at.dggInfo),
              DrawingBytes(m_tableStream.bytes, m_header.at.plcSpaMom),
              DrawingBytes(m_tableStream.bytes, m_header.at.plcSpaHdr), m_documentStream, m_header.newerWriter,
              (m_propertySets.options.value_or(0) & kOwnWriterOption) != 0},
             &m_threadRecord);
    m_documentRecord.Header().pageColor = art.BackgroundColour();
    CFShapePlacer shapes(art, pictures);
    // The text box stories are read before the walk. The second call, with true, is for the boxes
    // of headers and footers.
    if (art.On()) {
        shapes.ReadTextBoxes(DrawingBytes(m_tableStream.bytes, m_header.at.plcftxbxTxt));
        shapes.ReadTextBoxes(DrawingBytes(m_tableStream.bytes, m_header.at.plcfHdrtxbxTxt), true);
    }
    m_assembler.SetShapeParts(&shapes);
    const Word97Document document{m_header,
                                  m_dop,
                                  m_pieces,
                                  m_headers,
                                  Word97Streams{m_documentStream, m_tableStream.bytes, m_dataStream.bytes},
                                  &pictures,
                                  &shapes,
                                  m_propertySets.ownWriter};
    // A header gives 2 and a footer 4, so a document with both passes 6.
    const u32 options = (m_dop.includeHeader ? 2u : 0u) | (m_dop.includeFooter ? 4u : 0u);
    ReadSections97(document, {m_sections, m_headers, m_current, m_sectionState, m_interpreter,
                              m_documentRecord.Header(), options});
    // The sections must have been read by now, as the width comes from them.
    m_assembler.SetColumnWidth(ColumnWidth(m_sections, StoryKind::kMain));
    const FcLcb lists = m_header.at.plfLst, overrides = m_header.at.plfLfo;
    // The level records of the lists follow PlfLst but aren't counted in its lcb, so the bytes are
    // taken up to the start of the overrides. With lists.fc 1000, lcb 58 and overrides.fc 1900,
    // 900 bytes are read, and the sink gets 58 separately to tell the two parts apart.
    const Bytes listBytes =
        lists.Empty() ? Bytes() : StructureBytes(m_tableStream.bytes, {lists.fc, overrides.fc - lists.fc});
    const Bytes overrideBytes = overrides.Empty() ? Bytes() : StructureBytes(m_tableStream.bytes, overrides);
    CFNumberingSink sink(m_assembler, m_current, listBytes, lists.lcb, overrideBytes, m_numberTexts);
    m_assembler.SetNumbering(&m_numbering);
    m_assembler.SetNumberTexts(&m_numberTexts);
    CFBodyWalker97 walker(document, m_assembler, m_sections, Services(), m_slots, m_signals, *m_fieldContent,
                          ListNumbering{&m_numbering, &sink, &m_interpreter});
    walker.Walk();
    // The walk was the last use of the shapes through the assembler, and they are local to this
    // method.
    m_assembler.SetShapeParts(nullptr);
    FiledParts anchoring(m_assembler.MainParts(), m_sections);
    // Waits for the end of the walk, because the boxes are anchored in finished parts. The
    // stacking order goes through the same FiledParts, so it works on the copies that already hold
    // the boxes, and Commit then files both changes at once.
    shapes.PlaceTextBoxes(anchoring, m_documentRecord, m_caller->Window());
    shapes.AssignStackingOrder(anchoring);
    anchoring.Commit();
    m_assembler.SetNumbering(nullptr);
    m_interpreter.SetDataSource(nullptr);
}

// The field tables, the bookmarks and the hyperlink base, before the text is read.
void CFImport::ReadFieldContent() {
    // Made first, as everything below stores into it, including ReadPropertySets at the end.
    m_fieldContent.emplace(m_assembler, m_current, m_fonts, *m_caller);
    CFFieldTables& tables = m_fieldContent->fields.Tables();
    const StructureLocations& at = m_header.at;
    // Each story has a field table of its own in the file, so each is read under its own story
    // kind.
    tables.Read(StoryKind::kMain, StructureBytes(m_tableStream.bytes, at.plcfFldMom));
    tables.Read(StoryKind::kHeaders, StructureBytes(m_tableStream.bytes, at.plcfFldHdr));
    tables.Read(StoryKind::kTextBoxes, StructureBytes(m_tableStream.bytes, at.plcfFldTxbx));
    tables.Read(StoryKind::kHeaderTextBoxes, StructureBytes(m_tableStream.bytes, at.plcffldHdrTxbx));
    m_fieldContent->fields.SetDocument(m_header.kind, m_dataStream.bytes);
    const bool word6 = m_header.kind == ImportFormatKind::kWord6 || m_header.kind == ImportFormatKind::kWord6FarEast;
    m_fieldContent->hyperlinks.SetDataStream(m_dataStream.bytes, word6);
    m_fieldContent->bookmarks.Read(StructureBytes(m_tableStream.bytes, at.plcfBkf),
                                   StructureBytes(m_tableStream.bytes, at.sttbfBkmk));
    ReadPropertySets();
}

void CFImport::ReadPropertySets() {
    // An input that isn't a compound file has no property sets. The steps below then run on the
    // empty defaults.
    if (m_input.IsCompound()) m_propertySets = ReadDocumentPropertySets(m_input.Root(), m_header.nFib);
    m_documentRecord.SetTitle(m_propertySets.title);
    m_tables.SetWrittenByOwnWriter(m_propertySets.oldWriter);
    const WString location = m_fieldContent->hyperlinks.ReadDocumentLocation(m_propertySets.linkBase);
    // An empty location leaves the record as it was.
    if (!location.empty()) m_documentRecord.SetLocation(location);
}

u16 ImportDocument(HGLOBAL document, intptr_t file, const void* memory, u64* slot, FilterParams* params, u64 unused) {
    const u16 code = RunCall<CFImport, &CFImport::Import>(document, file, memory, slot, params, unused);
    // A failure can come before PrepareImport has cleared the slot, which then still holds the
    // caller's version. The slot is tested again because a bad slot may be the very reason for the
    // failure.
    if (code != PV_OK && slot != nullptr && !os::IsBadWriteRange(slot, sizeof(u64))) *slot = 0;
    return code;
}

void CFImport::BuildResultBlock() {
    // Moves the main parts and the document record out of the import, so this can run only once.
    HostDocument document =
        BuildHostDocument(std::move(m_assembler.MainParts()), m_sections.All(), std::move(m_documentRecord),
                          static_cast<u16>(m_version), m_dop.facingPages, m_records.AnyGiven());
    // The block is allocated at exactly this size, so SerializedSize and WriteTo must agree on
    // every byte.
    const size_t size = document.SerializedSize();
    // A moveable block has no fixed address: it is locked for the writing and unlocked before the
    // host gets the handle. The zero fill covers any bytes that the writer leaves alone.
    m_result.Alloc(size, GMEM_MOVEABLE | GMEM_ZEROINIT);
    ByteWriter out(MutableByteSpan(m_result.Lock(), size));
    document.WriteTo(out);
    m_result.Unlock();
    // Brought back because Import still reads the header and title from it for the caller.
    m_documentRecord = std::move(document.record);
}

}  // namespace pvword
