/*
 * Works out where a HYPERLINK field leads and what the document's own location is.
 * ReadDocumentLocation picks the base and keeps it in m_base with its parts in m_baseParts; it has
 * to run before TargetOfField if relative targets are to be merged with that base. TargetOfField
 * takes the link from the object in the "Data" stream, or else from the field's arguments, and
 * passes a target through ResolveHyperlink. Results that name a drive or UNC path are written as
 * paths with backslashes.
 */
#include "reader/content/hyperlinks.h"

#include "common/wide_string.h"
#include "platform/base/byte_reader.h"
#include "platform/ole/hyperlink_object.h"
#include "reader/content/field_frame.h"

namespace pvword {
namespace {

// The header before a field's [MS-DOC] HFD in "Data": u32 lcb and u16 cbHeader, 68 bytes in all (58 in Word 6/95).
constexpr u16 kDataHeaderSize = 68, kWord6DataHeaderSize = 58;
constexpr size_t kHfdBitsSize = 1;

// The length of "file:///" before a drive, or of "file:" and the slashes before a UNC path.
constexpr size_t kFileUrlPrefix = 8;

void SkipSpaces(WStringView text, size_t& at) {
    while (at < text.size() && text[at] == u' ') ++at;
}

// An argument in double or single quotation marks, or up to the next space; two backslashes stand for one.
WString ReadLinkArgument(WStringView text, size_t& at) {
    const char16_t quote = text[at];
    const bool quoted = quote == u'"' || quote == u'\'';
    if (quoted) ++at;
    // A quotation mark that is never closed lets the argument run to the end of the text, as find
    // then gives a value that min cuts to the size.
    const size_t end = std::min(text.find(quoted ? quote : u' ', at), text.size());
    WString argument;
    argument.reserve(end - at);
    for (; at < end; ++at) {
        if (text[at] == u'\\' && at + 1 < end && text[at + 1] == u'\\') ++at;
        argument.push_back(text[at]);
    }
    // A closing quotation mark is stepped over; the space after an unquoted argument is left for
    // SkipSpaces.
    at = quoted ? std::min(end + 1, text.size()) : end;
    return argument;
}

Bytes TerminatedUtf16(WStringView text) {
    const ByteSpan bytes = BytesOf(text);
    Bytes data;
    data.reserve(bytes.size() + 2);
    data.assign(bytes.begin(), bytes.end());
    data.insert(data.end(), 2, 0);
    return data;
}

bool IsPath(const UrlParts& parts) { return parts.kind == UrlKind::kDrivePath || parts.kind == UrlKind::kUncPath; }

// A "file" URL that names a drive or UNC path becomes that path.
bool FileUrlToPath(WString& url, const UrlParts& parts) {
    if (parts.fileKind == FileUrlKind::kNone || url.size() < kFileUrlPrefix) return false;
    url.erase(0, kFileUrlPrefix);
    PercentDecode(url);
    WStrReplaceChar(url, u'/', u'\\');
    return true;
}

WStringView Part(const WString& url, u32 start, u32 length) { return WStringView(url).substr(start, length); }

}  // namespace

// Reads "a.doc" \l "mark" as the target a.doc and the location mark. A first argument that starts
// with a backslash is taken for a switch and leaves the target empty. A later \l replaces the
// location of an earlier one.
HyperlinkArguments ParseHyperlinkArguments(WStringView arguments) {
    HyperlinkArguments link;
    size_t at = 0;
    SkipSpaces(arguments, at);
    if (at < arguments.size() && arguments[at] != u'\\') link.target = ReadLinkArgument(arguments, at);
    for (SkipSpaces(arguments, at); at + 1 < arguments.size() && arguments[at] == u'\\'; SkipSpaces(arguments, at)) {
        if (ToLowerAscii(arguments[at + 1]) != u'l') break;
        at += 2;
        SkipSpaces(arguments, at);
        if (at < arguments.size()) link.location = ReadLinkArgument(arguments, at);
    }
    return link;
}

WString CFHyperlinks::ReadDocumentLocation(WStringView documentLinkBase) {
    const WStringView candidates[] = {m_caller.HyperlinkBase(), documentLinkBase, m_caller.FallbackBase()};
    const u32 options[] = {url_option::kBase | url_option::kKeepLastSegment,
                           url_option::kBase | url_option::kKeepLastSegment, url_option::kBase};
    for (size_t i = 0; i < std::size(candidates); ++i) {
        m_base = candidates[i];
        // The parts hold offsets into m_base, so the two must be set together and m_base must not
        // be changed without a new parse.
        m_baseParts = ParseUrl(m_base, options[i]);
        if (m_baseParts.kind != UrlKind::kNone) break;
    }
    if (m_baseParts.kind == UrlKind::kNone) {
        m_base.clear();
        return {};
    }
    // The path form is made in a copy, because ResolveRelative still needs m_base in the form that
    // was parsed.
    WString location = m_base;
    const bool path = FileUrlToPath(location, m_baseParts) || IsPath(m_baseParts);
    if (path) WStrReplaceChar(location, u'/', u'\\');
    return location;
}

std::optional<HyperlinkArguments> CFHyperlinks::LoadHyperlinkObject(const FI_FIELD& field) const {
    if (!field.Has(field_flag::kHasData) || m_data.empty()) return std::nullopt;  // no "Data" stream: no object
    ByteReader reader = ByteReader(m_data, ErrorCode::kRead).At(field.dataPosition);
    const u32 lcb = reader.U32();
    const u16 cbHeader = reader.U16();
    if (cbHeader < kDataHeaderSize && !(m_word6 && cbHeader == kWord6DataHeaderSize)) return std::nullopt;
    // The object runs to the end of the record; a record that claims more than the stream holds ends with it.
    const u64 start = u64{field.dataPosition} + cbHeader + kHfdBitsSize;
    // The sums are made in 64 bits so that a large lcb cannot wrap. With the record at 1000, lcb
    // 400 and a header of 68, the object takes bytes 1069 to 1399.
    const u64 end = std::min<u64>(u64{field.dataPosition} + lcb, m_data.size());
    if (start >= end) return std::nullopt;
    const std::optional<HyperlinkObject> object = ReadHyperlinkObject(m_data.subspan(start, end - start));
    if (!object) return std::nullopt;
    HyperlinkArguments link{object->target, object->location};
    const auto control = std::ranges::find_if(link.location, [](char16_t ch) { return ch < u' '; });
    link.location.erase(control, link.location.end());
    if (link.target.empty() && link.location.empty()) return std::nullopt;
    return link;
}

std::optional<HyperlinkTarget> CFHyperlinks::TargetOfField(WStringView arguments, const FI_FIELD& field) const {
    std::optional<HyperlinkArguments> stored = LoadHyperlinkObject(field);
    HyperlinkArguments link = stored ? std::move(*stored) : ParseHyperlinkArguments(arguments);
    if (link.target.empty() && link.location.empty()) return std::nullopt;
    if (link.target.empty()) return HyperlinkTarget{HostPartKind::kLocationLink, TerminatedUtf16(link.location)};
    // The location is joined on before the target is resolved, so that parsing sees it as the
    // fragment: a.doc and mark give a.doc#mark.
    if (!link.location.empty()) link.target.append(u"#").append(link.location);
    if (ResolveHyperlink(link.target, resolve_option::kCanonicalize) == 0) return std::nullopt;
    return HyperlinkTarget{HostPartKind::kHyperlink, TerminatedUtf16(link.target)};
}

u32 CFHyperlinks::ResolveHyperlink(WString& target, u32 options) const {
    const WString given = target;
    UrlParts parts = ParseUrl(target);
    if (parts.kind == UrlKind::kNone) target.clear();
    const bool relative = parts.kind == UrlKind::kRelative;
    const bool resolved = relative && m_baseParts.kind != UrlKind::kNone;
    if (resolved) {
        ResolveRelative(target, parts);
        // From here on the target is judged as what the base is, so the path test below holds for
        // a relative name merged with a drive path.
        parts.kind = m_baseParts.kind;
        parts.fileKind = m_baseParts.fileKind;
    }
    if (resolved && FileUrlToPath(target, m_baseParts)) return static_cast<u32>(target.size());
    if (!resolved && FileUrlToPath(target, parts)) return static_cast<u32>(target.size());
    if ((options & resolve_option::kCanonicalize) && !target.empty()) {
        // A target that parsing left as it was would be parsed to the same parts again.
        if (resolved || target != given) {
            CanonicalizeUrl(target);
        } else if (parts.flags & url_flag::kPercentEscape) {
            PercentDecode(target);
        }
    }
    // A relative target without a base is treated like a file name: docs/a.doc becomes docs\a.doc.
    if (IsPath(parts) || (relative && !resolved)) WStrReplaceChar(target, u'/', u'\\');
    return static_cast<u32>(target.size());
}

// [RFC 3986] 5.2: a relative reference merged with the base's scheme, authority and directory.
void CFHyperlinks::ResolveRelative(WString& target, const UrlParts& parts) const {
    const UrlParts& base = m_baseParts;
    WString result;
    if (base.hasScheme) result.append(Part(m_base, 0, base.schemeLength)).push_back(u':');
    const WStringView path = Part(target, parts.pathStart, parts.pathLength);
    if (parts.authorityMark != 0) {
        result.append(u"//").append(Part(target, parts.authorityMark + 1, parts.hostLength));
        if (parts.pathStart != 0) result.append(u"/").append(path);
    } else {
        if (base.authorityMark != 0) result.append(u"//").append(Part(m_base, base.authorityMark + 1, base.hostLength));
        // A path that starts right after a leading slash replaces the base's whole path.
        if (parts.pathStart == 1) {
            result.append(u"/").append(path);
        } else {
            // A base path of d/e and a target of ../x give /d/e/../x, which comes down to /d/x.
            WString merged = u"/";
            if (base.pathStart != 0) merged.append(Part(m_base, base.pathStart, base.pathLength));
            if (!merged.ends_with(u'/')) merged.push_back(u'/');
            merged.append(path);
            RemoveDotSegments(merged);
            result.append(merged);
        }
    }
    if (parts.queryStart != 0) result.append(u"?").append(Part(target, parts.queryStart, parts.queryLength));
    if (parts.fragmentStart != 0) result.append(u"#").append(Part(target, parts.fragmentStart, parts.fragmentLength));
    // The views made by Part look into target, so it is replaced last.
    target = std::move(result);
}

}  // namespace pvword
