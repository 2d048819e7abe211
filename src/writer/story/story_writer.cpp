#include "writer/story/story_writer.h"

#include "common/limits.h"
#include "writer/story/characters.h"

namespace pvword::fltexp {
namespace {

constexpr char16_t kParagraphMark = 13;
constexpr char16_t kSectionMark = 12;
constexpr char16_t kSpace = 0x20;
constexpr char16_t kNewline = 0x0A;
constexpr char16_t kShapeAnchor = 0x08;
constexpr u32 kNoEnd = 0xFFFFFFFF;

// The name with this id in the part's name list; empty for none.
WStringView NameOf(const CFTextBlock& part, u32 id) {
    const Vector<WString>& names = part.Names();
    return id >= 1 && id <= names.size() ? WStringView(names[id - 1]) : WStringView();
}

}  // namespace

// Where the walk stands in the part being written.
struct CFStoryWriter::Cursor {
    const CFTextBlock& part;
    PartStory story;
    u32 run = 0;            // index of the current character run
    u32 runEnd = 0;         // the first position after it
    u32 object = 0;         // the next entry of the object table
    u32 position = 1;       // the next position to write
    bool spaceDue = false;  // a surrogate's low half went out early: its own position reads as a space
    Vector<u16> breaks;     // the positions after which a section break is due, in order
    size_t nextBreak = 0;
};

CFStoryWriter::CFStoryWriter(StoryTools tools, CFMainParts& parts, CFSections& sections)
    : m_tools(tools), m_parts(parts), m_sections(sections) {}

void CFStoryWriter::WriteText() {
    m_tools.text.Start();
    m_tools.fib.Fields().base.fcMin = CFTextStream::kTextStart;
    m_tools.fields.StartStory(FieldStory::kMainText, 0);
    WriteMainText();
    FibRgLw97& lengths = m_tools.fib.Fields().rgLw97;
    lengths.ccpText = m_tools.text.Cp();
    m_tools.formats.Save();
    const bool mainBoxes = m_tools.drawings.HasStories(DrawingGroup::kMain);
    WriteHeaderStories(mainBoxes || m_tools.drawings.HasStories(DrawingGroup::kHeaders));
    // The headers' boxes are known only once their stories are written.
    const bool headerBoxes = m_tools.drawings.HasStories(DrawingGroup::kHeaders);
    if (mainBoxes) lengths.ccpTxbx = WriteTextBoxStories(DrawingGroup::kMain, headerBoxes);
    if (headerBoxes) lengths.ccpHdrTxbx = WriteTextBoxStories(DrawingGroup::kHeaders, false);
    m_tools.text.Flush();
    m_tools.fib.Fields().base.fcMac = m_tools.text.Fc();
}

void CFStoryWriter::WriteMainText() {
    while (m_parts.NextMainPart(CFTextBlock::kCollectNames)) {
        const CFTextBlock& part = m_parts.Current();
        const bool onlyNewline = part.Text() == WStringView(u"\n", 1) && part.Objects().empty();
        if (!(onlyNewline && m_previousEndedWithNewline)) WritePart(part, {true, &m_parts, DrawingGroup::kMain});
        m_previousEndedWithNewline = part.Text().ends_with(kNewline);
    }
}

void CFStoryWriter::CollectFontIds(const CFTextBlock& part) {
    const bool tails = part.Has(BlockTable::kCharFormatTails);
    Vector<u32> fonts;
    for (u32 index = 0; index < part.Count(BlockTable::kCharFormats); ++index) {
        fonts.push_back(m_tools.fonts.AddFont(FontDescription::OfFormat(part.CharFormat(index), tails)));
    }
    m_tools.fonts.SetPartFonts(std::move(fonts));
}

// A part's breaks close its sections; the last closes one only when the next part belongs to another section.
void CFStoryWriter::NoteBreaks(Cursor& cursor) {
    const u32 count = cursor.part.Count(BlockTable::kSectionRuns);
    for (u32 index = 0; index < count; ++index) {
        const FI_SECTIONRUN run = cursor.part.SectionRun(index);
        if (index + 1 == count) {
            const CFTextBlock* next = m_parts.Next();
            if (!next || next->Count(BlockTable::kSectionRuns) == 0 || next->SectionRun(0).section == run.section) {
                continue;
            }
        }
        cursor.breaks.push_back(run.position);
    }
}

void CFStoryWriter::WritePart(const CFTextBlock& part, PartStory story) {
    CollectFontIds(part);
    m_tools.tables.BuildTables(part);
    m_tools.drawings.StartPart(part, story.group.value_or(DrawingGroup::kMain), m_groupStartCp);
    Cursor cursor{part, story};
    if (story.mainText) NoteBreaks(cursor);
    LoadRun(part, 0);
    cursor.runEnd = part.CharRun(0).first + part.CharRun(0).count;
    for (u32 index = 0; index < part.Count(BlockTable::kParaRuns); ++index) WriteParagraph(cursor, index);
    CloseFieldAtPartEnd(cursor);
    m_tools.drawings.EndPart();
    m_tools.fonts.SetPartFonts({});
    m_tools.text.Flush();
}

void CFStoryWriter::WriteParagraph(Cursor& cursor, u32 index) {
    const FI_PARARUN run = cursor.part.ParaRun(index);
    m_tools.formats.LoadParagraphRun(cursor.part, index);
    RegisterParagraphList(cursor, index);
    const u32 first = std::max<u32>(run.first, cursor.position);
    const u32 last = std::min<u32>(run.last, cursor.part.CharCount() + 1);
    if (first > last) return;
    if (cursor.story.mainText) WriteEmptySections(cursor, last);
    const u32 from = WriteTableStretches(cursor, first, last);
    const u32 before = m_tools.text.Fc();
    WriteCharacters(cursor, from, last);
    if (index + 1 == cursor.part.Count(BlockTable::kParaRuns)) CloseFieldAtPartEnd(cursor);
    if (EndCell(cursor, last)) return;
    EndParagraph(cursor, index, from == last && m_tools.text.Fc() == before);
}

// A numbered paragraph takes its number's look from the run in which it begins.
void CFStoryWriter::RegisterParagraphList(const Cursor& cursor, u32 index) {
    const FI_PARARUN run = cursor.part.ParaRun(index);
    if (!cursor.part.Has(BlockTable::kParaFormatTails) || run.format == 0) return;
    const FI_PARAFORMAT format = cursor.part.ParaFormat(run.format - 1);
    if (format.numbering.style < NumberingRecord::kBullet) return;
    // The walk has not yet moved on to the paragraph's first run: the run before may end with the previous paragraph.
    u32 at = cursor.run;
    while (at + 1 < cursor.part.Count(BlockTable::kCharRuns) &&
           run.first >= u32{cursor.part.CharRun(at).first} + cursor.part.CharRun(at).count) {
        ++at;
    }
    const FI_CHARRUN characters =
        cursor.part.Count(BlockTable::kCharRuns) != 0 ? cursor.part.CharRun(at) : FI_CHARRUN{};
    ListInput input{&format.numbering};
    if (characters.format >= 1 && characters.format <= cursor.part.Count(BlockTable::kCharFormats)) {
        input.format = cursor.part.CharFormat(characters.format - 1);
        input.font = m_tools.fonts.PartFont(characters.format);
    }
    input.textColour = characters.color;
    input.background = characters.shading;
    input.leftIndent = static_cast<i16>(u16{format.leftIndent});
    input.firstLineIndent = format.firstLineIndent;
    // The texts around a number are names of the part that holds the paragraph.
    const ListReference list = m_tools.lists.RegisterParagraphList(input, cursor.part.Names());
    m_tools.formats.Pap().listOverride = list.listOverride;
    m_tools.formats.Pap().listLevel = list.level;
}

void CFStoryWriter::NextRun(Cursor& cursor) {
    FlushChpx();
    while (cursor.position >= cursor.runEnd) {
        if (cursor.run + 1 >= cursor.part.Count(BlockTable::kCharRuns)) {
            cursor.runEnd = kNoEnd;
            return;
        }
        const FI_CHARRUN next = cursor.part.CharRun(++cursor.run);
        cursor.runEnd = u32{next.first} + next.count;
        // An empty run holds the place of a record between characters: a bookmark, a field without result.
        if (cursor.position >= cursor.runEnd) LoadRun(cursor.part, cursor.run);
    }
    LoadRun(cursor.part, cursor.run);
}

// A run that another part record covers ends the open field and may open one.
void CFStoryWriter::LoadRun(const CFTextBlock& part, u32 index) {
    m_tools.formats.LoadCharacterRun(part, index);
    m_tools.fields.EnterRun(part, m_tools.formats.CharRun());
}

// Characters whose place the open field's own result or hidden code takes; objects among them are passed over.
void CFStoryWriter::SkipHidden(Cursor& cursor) {
    if (KindOf(cursor.part.Text()[cursor.position - 1]) == CharacterKind::kObject) ++cursor.object;
    ++cursor.position;
}

// A field ends with its part unless the next part goes on in its record.
void CFStoryWriter::CloseFieldAtPartEnd(const Cursor& cursor) {
    const u16 record = m_tools.formats.CharRun().recordId;
    if (!cursor.story.parts || !cursor.story.parts->NextPartContinuesRecord(record)) m_tools.fields.CloseField();
}

void CFStoryWriter::WriteCharacters(Cursor& cursor, u32 first, u32 last) {
    const WStringView text = cursor.part.Text();
    for (cursor.position = first; cursor.position <= last;) {
        if (cursor.position >= cursor.runEnd) NextRun(cursor);
        if (cursor.position > text.size()) {  // the terminator, which ends the last paragraph
            WriteDueAnchors(cursor, kNoEnd);
            break;
        }
        if (m_tools.fields.DropsHostText()) {
            SkipHidden(cursor);
            continue;
        }
        WriteDueAnchors(cursor, cursor.position);
        if (std::exchange(cursor.spaceDue, false)) {
            m_tools.text.Put(kSpace);
            ++cursor.position;
            continue;
        }
        const u32 anchor = m_tools.drawings.NextAnchor().value_or(kNoEnd);
        const u32 stretchEnd = std::min({last, cursor.runEnd - 1, static_cast<u32>(text.size()), anchor - 1});
        const WStringView ahead = text.substr(cursor.position - 1, stretchEnd - cursor.position + 1);
        const size_t plain = PlainStretch(ahead);
        if (plain == 0) {
            cursor.position += WriteSpecial(cursor, cursor.position);
            continue;
        }
        m_tools.text.PutString(ahead.substr(0, plain));
        cursor.position += static_cast<u32>(plain);
    }
    cursor.position = last + 1;
}

// Writes the character at the position that is not plain; returns how many positions it took.
u32 CFStoryWriter::WriteSpecial(Cursor& cursor, u32 position) {
    const WStringView text = cursor.part.Text();
    const char16_t unit = text[position - 1];
    switch (KindOf(unit)) {
        case CharacterKind::kObject: WriteObject(cursor); return 1;
        case CharacterKind::kLineBreak:
        case CharacterKind::kPlain: m_tools.text.Put(unit); return 1;
        case CharacterKind::kHyphen: m_tools.text.Put(kOptionalHyphen); return 1;
        case CharacterKind::kSpecialSpace: WriteOwnRun(unit); return 1;
        case CharacterKind::kHighSurrogate:
            if (position < text.size() && KindOf(text[position]) == CharacterKind::kLowSurrogate) {
                m_tools.text.Put(unit);
                m_tools.text.Put(text[position]);
                if (position + 1 < cursor.runEnd) return 2;
                cursor.spaceDue = true;
            }
            return 1;
        case CharacterKind::kLowSurrogate:
        case CharacterKind::kDropped: return 1;
    }
    return 1;
}

// A picture is a record of "Data" that its character points at, and an embedded object an EMBED field that shows
// its picture; one that cannot be read is drawn as a rectangle. Other items keep their place as a space.
void CFStoryWriter::WriteObject(Cursor& cursor) {
    const auto& objects = cursor.part.Objects();
    Require(cursor.object < objects.size(), ErrorCode::kInternal);
    const u32 index = cursor.object++;
    const HostItemView& item = objects[index];
    const HostItemType type = item.head.type;
    if (type == HostItemType::kOleObject) {
        if (const std::optional<WrittenObject> object = m_tools.objects.WriteOleObject(item)) {
            m_tools.fields.WriteEmbedField(object->number, object->progId, object->pictureOffset);
            return;
        }
    } else if (type == HostItemType::kNestedDocument) {
        return AnchorInlineFrame(cursor, item, index);
    } else if (type != HostItemType::kPicture && static_cast<u16>(type) != 0) {
        m_tools.text.Put(kSpace);
        return;
    }
    const u32 offset = m_tools.pictures.WriteInlinePicture(item, ObjectName(cursor, index));
    m_tools.fields.Marks().PutSpecial(field_mark::kData, MarkFlags(), offset);
}

// Floating objects anchored before the character at the position stand at a 0x08 character each; in a text box's
// story, which anchors no shapes, they stand in the text.
void CFStoryWriter::WriteDueAnchors(const Cursor& cursor, u32 position) {
    for (std::optional<u32> anchor; (anchor = m_tools.drawings.NextAnchor()) && *anchor <= position;) {
        const HostFloatingView& item = m_tools.drawings.TakeDue();
        if (!cursor.story.group) {
            WriteFloatingInStory(cursor, item);
        } else {
            AnchorShape(item);
        }
    }
}

void CFStoryWriter::AnchorShape(const HostFloatingView& item) {
    if (!m_tools.drawings.Anchor(item, m_tools.text.Cp())) return;
    RunFlags flags = MarkFlags();
    flags.languageFixed = true;
    m_tools.fields.Marks().PutSpecial(kShapeAnchor, flags, 0);
}

// A picture or an object that floats in a text box is written in the line; a box in a box follows the story.
void CFStoryWriter::WriteFloatingInStory(const Cursor& cursor, const HostFloatingView& item) {
    const HostFloatingItem& head = item.head;
    const HostItemType type = head.type;
    if (type == HostItemType::kNestedDocument) return DeferFrame(item.payload);
    const HostItemView inlineItem = InlineItemOf(item);
    if (type == HostItemType::kOleObject) {
        if (const std::optional<WrittenObject> object = m_tools.objects.WriteOleObject(inlineItem)) {
            m_tools.fields.WriteEmbedField(object->number, object->progId, object->pictureOffset);
        }
        return;
    }
    if (type != HostItemType::kPicture && static_cast<u16>(type) != 0) return;
    const u32 offset = m_tools.pictures.WriteInlinePicture(inlineItem, NameOf(cursor.part, head.nameId));
    m_tools.fields.Marks().PutSpecial(field_mark::kData, MarkFlags(), offset);
}

// A text box that stands in the line floats at its place, above and below it the text; inside another box's story
// it follows that story.
void CFStoryWriter::AnchorInlineFrame(const Cursor& cursor, const HostItemView& item, u32 index) {
    if (!cursor.story.group) return DeferFrame(item.payload);
    HostFloatingItem head{};
    head.type = HostItemType::kNestedDocument;
    head.wrapping = HostFloatingItem::kTopAndBottom;
    head.width = u16{item.head.width};
    head.height = u16{item.head.height};
    head.scaleX = head.scaleY = 100;
    if (cursor.part.Has(BlockTable::kObjectExtensions)) {
        const HostObjectExtension extension = cursor.part.ObjectExtension(index);
        head.nameId = extension.nameId;
        head.transparency = extension.transparency;
    }
    AnchorShape({head, item.payload});
}

// Boxes within boxes are followed to a bounded depth; deeper ones are left out.
void CFStoryWriter::DeferFrame(ByteSpan payload) {
    if (m_frameDepth >= kMaxNestedBlockDepth) return;
    if (std::optional<TextFrame> frame = ReadTextFrame(payload)) {
        m_pendingFrames.push_back({std::move(*frame), m_frameDepth + 1});
    }
}

// The name that the object's extension record gives it in the part's name list; empty without one.
WStringView CFStoryWriter::ObjectName(const Cursor& cursor, u32 index) const {
    if (!cursor.part.Has(BlockTable::kObjectExtensions)) return {};
    return NameOf(cursor.part, cursor.part.ObjectExtension(index).nameId);
}

// En and em spaces are special characters of their own run in Word.
void CFStoryWriter::WriteOwnRun(char16_t unit) { m_tools.fields.Marks().PutSpecial(unit, MarkFlags(), 0); }

bool CFStoryWriter::TakeBreak(Cursor& cursor, u32 last) {
    if (cursor.nextBreak >= cursor.breaks.size() || cursor.breaks[cursor.nextBreak] > last) return false;
    ++cursor.nextBreak;
    return true;
}

// A section that ends before the paragraph does holds no paragraph of its own: as in a document that Word wrote
// with empty sections, it is a bare section mark ahead of the paragraph's text.
void CFStoryWriter::WriteEmptySections(Cursor& cursor, u32 last) {
    if (m_tools.tables.Depth() != 0) return;
    for (; cursor.nextBreak < cursor.breaks.size() && cursor.breaks[cursor.nextBreak] < last; ++cursor.nextBreak) {
        PutMark(kSectionMark);
        StartNextSection();
        FlushChpx();
    }
}

void CFStoryWriter::StartNextSection() {
    Require(++m_section < m_sections.Sections().size(), ErrorCode::kInternal);
    m_sections.Sections()[m_section].startCp = m_tools.text.Cp();
}

void CFStoryWriter::EndParagraph(Cursor& cursor, u32 index, bool empty) {
    const bool lastOfPart = index + 1 == cursor.part.Count(BlockTable::kParaRuns);
    const bool breakDue = cursor.story.mainText && TakeBreak(cursor, cursor.position - 1);
    if (lastOfPart && empty && cursor.story.parts && cursor.story.parts->HasNext() && !breakDue) return;
    if (breakDue) {
        if (empty) PutMark(kParagraphMark);
        PutMark(kSectionMark);
        StartNextSection();
    } else if (m_tools.tables.NextTableStart() == cursor.position) {
        return EndParagraphBeforeTable();
    } else {
        PutMark(kParagraphMark);
    }
    FlushChpx();
}

// The mark of a paragraph that a table follows is a run of its own, as Word writes it: some readers drop the
// properties of a run that reaches from the text into that mark.
void CFStoryWriter::EndParagraphBeforeTable() {
    FlushChpx();
    PutMark(kParagraphMark);
    m_tools.pages.FlushChpx(m_tools.formats.Chp(), m_tools.formats.CharacterStyle(), m_tools.text.Fc(), true);
}

void CFStoryWriter::PutMark(char16_t mark) {
    m_tools.formats.Pap().tableDepth = m_tools.tables.Depth();
    m_tools.text.Put(mark);
    m_tools.pages.FlushPapx(m_tools.formats.Pap(), m_tools.formats.ParagraphStyle(), m_tools.text.Fc(),
                            Surroundings(nullptr));
    m_tools.text.FlushIfFull();
}

// A header's lines span its section's text; other lines span the column of the section that they stand in.
ParagraphSurroundings CFStoryWriter::Surroundings(const TableRowProperties* row) const {
    const Vector<FE_SECTION>& sections = m_sections.Sections();
    const FE_SECTION& section = sections[m_headerSection.value_or(std::min(m_section, sections.size() - 1))];
    const u32 width = m_headerSection ? section.textWidth : ColumnWidth(section);
    return {static_cast<i32>(std::min<u32>(width, INT32_MAX)), row};
}

void CFStoryWriter::FlushChpx() {
    m_tools.pages.FlushChpx(m_tools.formats.Chp(), m_tools.formats.CharacterStyle(), m_tools.text.Fc());
}

// A header or footer story ends with a paragraph mark of its own, in plain formats.
void CFStoryWriter::CloseStory() {
    m_tools.formats.ResetFormats();
    PutMark(kParagraphMark);
    FlushChpx();
}

// The marks after the last story: the last one takes the formats of the main text's last paragraph.
void CFStoryWriter::EndStory(bool final) {
    CloseStory();
    if (!final) return;
    m_tools.formats.Restore();
    PutMark(kParagraphMark);
    FlushChpx();
}

// A story of its own is written whole and closed by its mark; an inherited one takes no room.
bool CFStoryWriter::WriteHeaderStory(const SectionStory& entry) {
    if (!entry.IsPresent()) return false;
    CFTextBlock story;
    story.Parse(entry.block);
    m_tools.lists.ResetListState();
    WritePart(story, {false, nullptr, DrawingGroup::kHeaders});
    CloseStory();
    return true;
}

// Each story ends with a mark of its own; after the last comes a one-mark story, and the document's last mark
// when nothing follows. Returns the group's length.
u32 CFStoryWriter::WriteTextBoxStories(DrawingGroup group, bool more) {
    const u32 groupStart = m_tools.text.Cp();
    m_groupStartCp = groupStart;
    m_tools.fields.StartStory(group == DrawingGroup::kMain ? FieldStory::kTextBoxes : FieldStory::kHeaderTextBoxes,
                              groupStart);
    for (DrawingObject& object : m_tools.drawings.Objects(group)) {
        if (!object.HasStory()) continue;
        object.storyStart = m_tools.text.Cp() - groupStart;
        WriteTextBoxStory(object);
        CloseStory();
        object.storyEnd = m_tools.text.Cp() - groupStart;
    }
    if (more) {
        CloseStory();
        return m_tools.text.Cp() - groupStart;
    }
    EndStory(true);
    return m_tools.text.Cp() - 1 - groupStart;
}

// An object's story is its EMBED field; a box's its parts, then the boxes met inside them.
void CFStoryWriter::WriteTextBoxStory(const DrawingObject& object) {
    m_tools.lists.ResetListState();
    if (object.kind == DrawingKind::kObject) {
        m_tools.formats.ResetFormats();
        m_tools.fields.WriteEmbedField(object.objectNumber, object.progId, object.pictureOffset);
        return;
    }
    WriteFrameParts(object.frame, &object.frameStyles);
    // Writing a box may find more boxes, which join the list behind it.
    for (size_t next = 0; next < m_pendingFrames.size(); ++next) {
        const PendingFrame pending = std::move(m_pendingFrames[next]);
        m_frameDepth = pending.depth;
        const StyleIdMap styles = MapFrameStyles(pending.frame, m_tools.styles);
        WriteFrameParts(pending.frame, &styles);
    }
    m_pendingFrames.clear();
    m_frameDepth = 0;
}

void CFStoryWriter::WriteFrameParts(const TextFrame& frame, const StyleIdMap* styles) {
    const StyleIdMap* documentStyles = m_tools.formats.SetIdMap(styles);
    CFMainParts parts;
    parts.Start(frame.parts, frame.partCount);
    while (parts.NextMainPart(CFTextBlock::kCollectNames)) WritePart(parts.Current(), {false, &parts, std::nullopt});
    m_tools.formats.SetIdMap(documentStyles);
}

void CFStoryWriter::WriteHeaderStories(bool more) {
    const Vector<FE_SECTION>& sections = m_sections.Sections();
    const size_t end = kHeaderStoryCount * (sections.size() + 1);
    Vector<u32> hdd(end + 2, 0);
    const u32 groupStart = m_tools.text.Cp();
    m_groupStartCp = groupStart;
    m_tools.fields.StartStory(FieldStory::kHeaders, groupStart);
    bool written = false;
    for (size_t section = 0; section < sections.size(); ++section) {
        for (size_t kind = 0; kind < kHeaderStoryCount; ++kind) {
            hdd[kHeaderStoryCount * (section + 1) + kind] = m_tools.text.Cp() - groupStart;
            m_headerSection = section;
            written |= WriteHeaderStory(sections[section].stories[kind]);
        }
    }
    m_headerSection.reset();
    if (!written) return;
    hdd[end] = m_tools.text.Cp() - groupStart;
    u32 ccpHdd = 0;
    if (more) {
        CloseStory();
        ccpHdd = m_tools.text.Cp() - groupStart;
        hdd[end + 1] = ccpHdd;
    } else {
        ccpHdd = m_tools.text.Cp() + 1 - groupStart;
        EndStory(true);
        hdd[end + 1] = ccpHdd + 2;
    }
    m_tools.fib.Fields().rgLw97.ccpHdd = ccpHdd;
    m_hdd = std::move(hdd);
}

}  // namespace pvword::fltexp
