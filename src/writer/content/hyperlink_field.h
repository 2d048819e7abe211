#pragma once

#include "writer/content/field_marks.h"
#include "writer/file/property_hyperlinks.h"
#include "writer/host/links.h"

// The host's links as Word's HYPERLINK fields: the instruction names the address and the place in it, the host's
// characters are the result, and the field carries the stored hyperlink object in "Data", as Word's own do. Every
// link is also listed for the document's hyperlink property. A link is data only: nothing that it names is opened.
namespace pvword::fltexp {

// Where a link leads, as the host gives it.
enum class LinkKind : u8 { kAddress, kLocationOnly };

// The target split into what goes into the field.
struct LinkTarget {
    WString address;   // before the first "#"; empty for a link to a place in this document
    WString location;  // after it: a bookmark or another place inside the address
};

// Splits a host target: a link to a place keeps the whole target as its location. None when nothing is left to link.
std::optional<LinkTarget> SplitLinkTarget(WString target, LinkKind kind, const CFLinkBase& base);

// The field's instruction: " HYPERLINK", the quoted address unless the link is to a place only, the "\l" switch with
// the quoted location when there is one, and a final blank. Backslashes are doubled and quotation marks written as
// %22, so that neither can end the quoted argument.
WString HyperlinkInstruction(const LinkTarget& target, LinkKind kind);

class CFHyperlinkFields {
public:
    CFHyperlinkFields(CFFieldMarks& marks, const CFLinkBase& base, CFHyperlinkProperties& properties)
        : m_marks(marks), m_base(base), m_properties(properties) {}

    // Opens the field for a link record's data (its target in UTF-16); false, with nothing written, when the record
    // leads nowhere.
    bool WriteHyperlinkField(ByteSpan data, LinkKind kind);

private:
    void WriteHyperlinkObject(const LinkTarget& target);

    CFFieldMarks& m_marks;
    const CFLinkBase& m_base;
    CFHyperlinkProperties& m_properties;
};

}  // namespace pvword::fltexp
