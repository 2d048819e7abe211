#pragma once

#include "hostblock/format_records.h"
#include "hostblock/host_text_block.h"
#include "platform/base/containers.h"
#include "reader/text/interned_records.h"

namespace pvword {

// The character that stands for an object of the part's object table.
constexpr char16_t kObjectCharacter = 0x01;

// The part record that the runs being closed carry, if any.
struct AttachedRecord {
    u16 id = 0;
    u8 flag = 0;
    u8 kind = 0;
};

// How a character run looks: its format and the run fields beside the format index and the positions.
struct RunLook {
    FI_CHARFORMAT format{};
    FI_CHARRUN run{};  // baseline, colours and style id; format, positions and record are the builder's
};

// The text part being built: its UTF-16 text with its character and paragraph runs, their interned formats and its
// section-break entries. Positions are 1-based and 16 bits wide, as in the host block.
class CFPartBuilder {
public:
    // Room for the longest part, so that appending never moves the text.
    static constexpr size_t kTextRoom = 65536;

    CFPartBuilder();

    // --- Text ---
    const WString& Text() const { return m_text; }
    u32 Length() const { return static_cast<u32>(m_text.size()); }
    void Append(WStringView characters) { m_text.append(characters); }
    void Append(char16_t character) { m_text.push_back(character); }
    bool Empty() const { return m_text.empty(); }
    bool GrewSinceRunClosed() const { return Length() != m_lastFlushLength; }
    bool AtParagraphStart() const { return Length() == m_paragraphStart; }
    u32 ParagraphStart() const { return m_paragraphStart; }
    // From now on, a run closes only once more text was appended.
    void MarkRunStart() { m_lastFlushLength = Length(); }

    // --- Character runs ---
    // Whether a run is to be closed: one is when text was appended since the last; without new text, force makes
    // one only for an empty part or an open record, so that either still owns a run.
    bool NeedsCharRun(bool force, bool recordOpen) const;
    // Closes the run that ends at the current length, extending the last run when it looks the same.
    void CloseCharRun(const RunLook& look, const AttachedRecord& record);
    Vector<FI_CHARRUN>& CharRuns() { return m_charRuns; }
    const Vector<FI_CHARRUN>& CharRuns() const { return m_charRuns; }
    InternedRecords<FI_CHARFORMAT>& CharFormats() { return m_charFormats; }
    const InternedRecords<FI_CHARFORMAT>& CharFormats() const { return m_charFormats; }

    // --- Paragraph runs ---
    void CloseParagraphRun(const FI_PARAFORMAT& format, u16 styleId);
    Vector<FI_PARARUN>& ParaRuns() { return m_paraRuns; }
    const Vector<FI_PARARUN>& ParaRuns() const { return m_paraRuns; }
    InternedRecords<FI_PARAFORMAT>& ParaFormats() { return m_paraFormats; }
    const InternedRecords<FI_PARAFORMAT>& ParaFormats() const { return m_paraFormats; }

    // --- Section breaks ---
    Vector<FI_SECTIONRUN>& SectionRuns() { return m_sectionRuns; }
    const Vector<FI_SECTIONRUN>& SectionRuns() const { return m_sectionRuns; }
    u32 LastSectionPosition() const { return m_lastSectionPosition; }
    void AddSectionRun(u16 section);
    bool SectionRunEndsHere() const;

    // --- Objects: one item for each character 0x01 of the text, in its order ---
    // Appends the character and its item together, so that the two never part.
    void AppendObject(HostItem item);
    Vector<HostItem>& Objects() { return m_objects; }
    // Objects anchored in the part that float beside its text.
    Vector<HostFloatingObject>& Floating() { return m_floating; }

    // --- Editing ---
    // White text for the runs of the range whose text colour and shading are both automatic.
    void WhitenRunRange(u16 first, u16 last);
    // Removes runs of no characters that another empty run follows; the ids of the records that this leaves
    // without any run are handed to the caller.
    Vector<u16> RemoveEmptyRuns();
    void DropUnusedCharFormat(u16 index);
    void DropUnusedParaFormat(u16 index);
    // Removes the whole paragraphs from first to last (1-based positions) with their runs; records that no run
    // carries afterwards are handed to the caller. Positions behind the range move down; the caller moves its own.
    Vector<u16> DeleteParagraphRange(u16 first, u16 last);
    // Merges the run with the one before it when both look alike; true when it did.
    bool MergeWithPrevious(size_t run);

    // Content readers ask for the part to be cut at the next point where the walker may cut it.
    void RequestSplit() { m_splitRequested = true; }
    bool SplitRequested() const { return m_splitRequested; }

    bool Terminated() const { return m_terminated; }
    void SetTerminated() { m_terminated = true; }
    void Reset();
    // How many parts were begun before this one: a text position is only meaningful with it.
    u32 Resets() const { return m_resets; }

private:
    // The steps of DeleteParagraphRange.
    void RemoveParagraphRuns(u16 first, u16 last);
    Vector<u16> RemoveCharRuns(u16 first, u16 last);
    void MovePositionsDown(u16 first, u16 last);
    void RemoveObjects(u16 first, u16 last);
    Vector<u16> OrphanedIds(const Vector<u16>& removedIds) const;

    WString m_text;
    u32 m_lastFlushLength = 0;
    u32 m_paragraphStart = 0;
    u32 m_lastSectionPosition = 0;
    bool m_terminated = false;
    bool m_splitRequested = false;
    u32 m_resets = 0;
    Vector<FI_CHARRUN> m_charRuns;
    InternedRecords<FI_CHARFORMAT> m_charFormats;
    Vector<FI_PARARUN> m_paraRuns;
    InternedRecords<FI_PARAFORMAT> m_paraFormats;
    Vector<FI_SECTIONRUN> m_sectionRuns;
    Vector<HostItem> m_objects;
    Vector<HostFloatingObject> m_floating;
};

// Whether two runs differ only in where they lie: same format and equal fields from the baseline on.
bool RunsLookAlike(const FI_CHARRUN& a, const FI_CHARRUN& b);

u16 RunLast(const FI_CHARRUN& run);

}  // namespace pvword
