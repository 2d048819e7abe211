#pragma once

#include "reader/format/state.h"
#include "reader/input/header_values.h"
#include "reader/text/part_builder.h"
#include "reader/text/part_records.h"

namespace pvword {

// What the field, hyperlink and bookmark readers need of the part being assembled: its text and records, closing
// runs, the story being read and the paragraph being built. The walkers' assembler provides it.
class CFFieldSink {
public:
    virtual CFPartBuilder& Builder() = 0;
    virtual CFPartRecords& Records() = 0;
    // Decodes the 8-bit text that the older formats leave pending, so that the text position is exact.
    virtual void FlushText() = 0;
    // Closes the character run; with force, an open record or an empty part gets a run even without text.
    virtual void FlushCharRun(bool force = false) = 0;
    // Chooses the font of ch (which may become the character to store), closing the run when the font changes.
    virtual void SelectFontForChar(char16_t& ch) = 0;
    virtual StoryKind CurrentStory() const = 0;
    virtual bool StoryKept() const = 0;
    // The properties of the current section, or none.
    virtual const CWSep* CurrentSection() const = 0;
    // The result of a table of contents at the outermost level is being read: its tab stops are treated apart.
    virtual void SetInContentsField(bool inContents) = 0;
    // A page-number field at the start of a framed paragraph: the paragraph takes its alignment from the frame.
    virtual void AlignToPageFrame(u16 alignment) = 0;

protected:
    ~CFFieldSink() = default;
};

}  // namespace pvword
