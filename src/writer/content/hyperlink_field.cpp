#include "writer/content/hyperlink_field.h"

#include "common/field_keywords.h"
#include "platform/base/byte_reader.h"
#include "platform/ole/hyperlink_object.h"

namespace pvword::fltexp {
namespace {

// [MS-DOC] HFD: the one byte before the hyperlink object; this bit says that the link names a location.
constexpr u8 kHfdHasLocation = 0x08;

// A quoted argument of an instruction: a backslash is doubled, and a quotation mark, which would end the argument
// and let the rest add switches of its own, becomes its URL escape.
void AppendQuoted(WString& out, WStringView text) {
    out += u'"';
    for (const char16_t unit : text) {
        if (unit == u'"') {
            out += u"%22";
            continue;
        }
        out += unit;
        if (unit == u'\\') out += u'\\';
    }
    out += u'"';
}

// The form that the hyperlink property lists: backslashes doubled.
WString DoubleBackslashes(WStringView text) {
    WString out;
    for (const char16_t unit : text) {
        out += unit;
        if (unit == u'\\') out += u'\\';
    }
    return out;
}

}  // namespace

std::optional<LinkTarget> SplitLinkTarget(WString target, LinkKind kind, const CFLinkBase& base) {
    std::erase_if(target, BreaksStructure);
    if (kind == LinkKind::kLocationOnly) {
        if (target.empty()) return std::nullopt;
        return LinkTarget{{}, std::move(target)};
    }
    if (base.MakeRelativeLink(target, 0) == 0) return std::nullopt;
    LinkTarget split;
    const size_t hash = target.find(u'#');
    split.address = target.substr(0, hash);
    if (hash != WString::npos) split.location = target.substr(hash + 1);
    if (split.address.empty() && split.location.empty()) return std::nullopt;
    return split;
}

WString HyperlinkInstruction(const LinkTarget& target, LinkKind kind) {
    WString instruction = u" ";
    instruction += FieldKeyword(kFieldHyperlink);
    if (kind == LinkKind::kAddress) {
        instruction += u' ';
        AppendQuoted(instruction, target.address);
    }
    if (!target.location.empty()) {
        instruction += u" \\l ";
        AppendQuoted(instruction, target.location);
    }
    instruction += u' ';
    return instruction;
}

bool CFHyperlinkFields::WriteHyperlinkField(ByteSpan data, LinkKind kind) {
    m_marks.CloseRun();
    WString text = Utf16UpToNul(data);
    // A link of the host's own kind whose target begins with "#" leads to a place in this document.
    if (kind == LinkKind::kAddress && text.starts_with(u'#')) {
        text.erase(0, 1);
        kind = LinkKind::kLocationOnly;
    }
    const std::optional<LinkTarget> target = SplitLinkTarget(std::move(text), kind, m_base);
    if (!target) return false;
    m_marks.PutFieldBegin(kFieldHyperlink);
    m_marks.PutInstruction(HyperlinkInstruction(*target, kind));
    m_marks.CloseRun();
    WriteHyperlinkObject(*target);
    m_marks.PutFieldSeparator(MarkFlags());
    m_marks.Open().end.grffld = field_mark::kHasSeparator;
    m_marks.Open().endPending = true;
    m_properties.AddHyperlinkProperty(DoubleBackslashes(target->address), DoubleBackslashes(target->location),
                                      HyperlinkKind::kField);
    return true;
}

void CFHyperlinkFields::WriteHyperlinkObject(const LinkTarget& target) {
    Bytes body;
    ByteWriter(body)
        .U8(target.location.empty() ? 0 : kHfdHasLocation)
        .Append(pvword::WriteHyperlinkObject(target.address, target.location));
    m_marks.PutDataReference(m_marks.AppendDataRecord(body));
}

}  // namespace pvword::fltexp
