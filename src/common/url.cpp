/*
 * Splits a URL or path into offsets and lengths while tidying the caller's string in place.
 * UrlParser runs its steps in a fixed order: fragment, leading form, authority, path and query,
 * then file URLs, user and port, the options, and last the character flags. Insert and Erase keep
 * the recorded offsets in step with each edit of the text. RemoveDotSegments and PercentDecode
 * work on plain strings, and CanonicalizeUrl joins parsing with decoding.
 */
#include "common/url.h"

#include <array>

#include "common/bisection.h"
#include "common/numbers.h"
#include "common/wide_string.h"

namespace pvword {
namespace {

// The order matters twice: the lookup needs sorted entries, and an entry's position becomes
// schemeIndex, so "file" must stay at kFileScheme. A new scheme that sorts before it would shift
// that number.
constexpr std::array<WStringView, 3> kUrlSchemes = {u"file", u"http", u"https"};
static_assert(IsStrictlySorted(kUrlSchemes));
constexpr u32 kFileScheme = 0;

constexpr u32 kDropsQueryAndFragment = url_option::kBase | url_option::kKeepLastSegment | url_option::kMark;

bool IsHexDigit(char16_t unit) {
    return IsAsciiDigit(unit) || (ToLowerAscii(unit) >= u'a' && ToLowerAscii(unit) <= u'f');
}
// Valid only for a unit that IsHexDigit accepts.
u32 HexValue(char16_t unit) { return IsAsciiDigit(unit) ? unit - u'0' : ToLowerAscii(unit) - u'a' + 10; }

bool IsSlash(char16_t unit) { return unit == u'/' || unit == u'\\'; }

bool IsSchemeCharacter(char16_t unit) {
    return IsAsciiLetter(unit) || IsAsciiDigit(unit) || unit == u'+' || unit == u'-' || unit == u'.';
}

// Checks just the two units after `at`; the caller has already seen the '%'. An escape cut short
// by the end of the text is not one.
bool IsEscape(WStringView text, size_t at) {
    return at + 2 < text.size() && IsHexDigit(text[at + 1]) && IsHexDigit(text[at + 2]);
}

// Offsets in m_parts count from the start of m_url, and 0 in pathStart, queryStart or
// fragmentStart means that the part is absent. authorityMark is the index of the second slash of
// "//", so the host begins one after it.
class UrlParser {
public:
    UrlParser(WString& url, u32 options) : m_url(url), m_options(options) {}

    UrlParts Parse() {
        m_parts.totalLength = m_parts.mainLength = Size(m_url.size());
        if (m_url.empty()) return m_parts;
        if (m_options & url_option::kMark) m_parts.flags |= url_flag::kCallerOption;
        // The fragment goes first, so that a '?' or ':' behind the '#' is never taken for a query
        // or a scheme.
        if (!SplitFragment()) return m_parts;
        if (!ParseLeader()) {
            m_parts.kind = UrlKind::kNone;
            return m_parts;
        }
        // Drive and UNC paths already have their lengths from ParseLeader and are not searched for
        // a query.
        if (m_parts.kind == UrlKind::kUrl || m_parts.kind == UrlKind::kRelative) ScanAuthorityAndPath();
        if (m_parts.flags & url_flag::kFileScheme) RegulariseFileUrl();
        if (m_parts.kind == UrlKind::kUrl && m_parts.hostLength != 0) ParseUserAndPort();
        if (m_options & kDropsQueryAndFragment) DropQueryAndFragment();
        if (m_options & url_option::kBase) MakeDirectory();
        SetCharacterFlags();
        return m_parts;
    }

private:
    static u32 Size(size_t size) { return static_cast<u32>(size); }
    WStringView Main() const { return WStringView(m_url).substr(0, m_parts.mainLength); }

    // A character inserted at `at` moves the end of the main part and the query and fragment behind it.
    void Insert(u32 at, char16_t unit) {
        m_url.insert(m_url.begin() + at, unit);
        ++m_parts.totalLength;
        // Equality counts here: "C:" gets its slash at index 2, where the main part ends, and the
        // main part must grow to take it in.
        if (m_parts.mainLength >= at) ++m_parts.mainLength;
        if (m_parts.queryStart > at) ++m_parts.queryStart;
        if (m_parts.fragmentStart > at) ++m_parts.fragmentStart;
    }

    void Erase(u32 at, u32 count) {
        m_url.erase(at, count);
        m_parts.totalLength -= count;
        if (m_parts.mainLength > at) m_parts.mainLength -= count;
        if (m_parts.queryStart > at) m_parts.queryStart -= count;
        if (m_parts.fragmentStart > at) m_parts.fragmentStart -= count;
    }

    void SlashesInMain() {
        for (char16_t& unit : std::span(m_url).first(m_parts.mainLength)) unit = unit == u'\\' ? u'/' : unit;
    }

    // An empty fragment loses its '#'; false when nothing is left.
    bool SplitFragment() {
        const size_t mark = m_url.find(u'#');
        if (mark == WString::npos) return true;
        if (mark + 1 == m_url.size()) {
            m_url.pop_back();
            m_parts.totalLength = m_parts.mainLength = Size(m_url.size());
            return !m_url.empty();
        }
        m_parts.mainLength = Size(mark);
        m_parts.fragmentStart = Size(mark + 1);
        m_parts.fragmentLength = m_parts.totalLength - m_parts.fragmentStart;
        return true;
    }

    // A drive path, a UNC path, a scheme or a relative reference; false when the string is refused.
    bool ParseLeader() {
        const WStringView main = Main();
        // Tested before the scheme, since "C:" would otherwise read as a scheme of one letter.
        if (main.size() >= 2 && main[1] == u':' && IsAsciiLetter(main[0])) return ParseDrivePath();
        if (main.size() >= 2 && main[0] == u'\\' && main[1] == u'\\') return ParseUncPath();
        return ParseScheme();
    }

    bool ParseDrivePath() {
        m_parts.kind = UrlKind::kDrivePath;
        m_parts.hasScheme = m_parts.schemeLength = 1;
        // "C:x" gains a separator and ends as "C:/x". The insertion comes before the length is
        // taken, so pathLength counts from index 3 in the changed text and is 0 for a bare "C:".
        if (m_parts.mainLength == 2 || !IsSlash(m_url[2])) Insert(2, u'\\');
        m_parts.pathStart = 3;
        m_parts.pathLength = m_parts.mainLength - 3;
        SlashesInMain();
        return true;
    }

    bool ParseUncPath() {
        // Needs a host character after the two backslashes; a third backslash or a '?' there, as
        // in "\\?\", is refused.
        if (m_parts.mainLength < 3 || m_url[2] == u'\\' || m_url[2] == u'?') return false;
        m_parts.kind = UrlKind::kUncPath;
        m_parts.authorityMark = 1;
        // The host is found by its backslash, so the slashes may be turned only afterwards. For
        // "\\srv\share" the separator is at 5, which gives hostLength 3 and pathStart 6.
        const size_t separator = Main().find(u'\\', 2);
        if (separator == WStringView::npos) {
            m_parts.hostLength = m_parts.mainLength - 2;
        } else {
            m_parts.pathStart = Size(separator + 1);
            m_parts.hostLength = Size(separator - 2);
            m_parts.pathLength = m_parts.mainLength - m_parts.pathStart;
        }
        SlashesInMain();
        return true;
    }

    bool ParseScheme() {
        const WStringView main = Main();
        size_t colon = 0;
        if (IsAsciiLetter(main[0])) {
            while (colon < main.size() && IsSchemeCharacter(main[colon])) ++colon;
        }
        // Without a scheme the text is a relative reference, which cannot serve as a base.
        if (colon == 0 || colon == main.size() || main[colon] != u':') {
            if (m_options & url_option::kBase) return false;
            m_parts.kind = UrlKind::kRelative;
            SlashesInMain();
            return true;
        }
        // Lowered in the caller's string too, so "HTTP:" matches the lower-case table and stays
        // lower-case.
        for (char16_t& unit : std::span(m_url).first(colon)) unit = ToLowerAscii(unit);
        m_parts.hasScheme = 1;
        m_parts.schemeLength = Size(colon);
        m_parts.schemeIndex = static_cast<u32>(FindWStr(kUrlSchemes, WStringView(m_url).substr(0, colon)));
        if (m_parts.schemeIndex == kFileScheme) m_parts.flags |= url_flag::kFileScheme;
        // No slash after the colon, as in "mailto:me", leaves nothing to resolve against, so a
        // base is refused here as well.
        if (colon + 1 == main.size() || main[colon + 1] != u'/') {
            if (m_options & url_option::kBase) return false;
            m_parts.flags |= url_flag::kOpaque;
        }
        m_parts.kind = UrlKind::kUrl;
        return true;
    }

    void ScanAuthorityAndPath() {
        u32 scan = m_parts.kind == UrlKind::kUrl ? m_parts.schemeLength + 1 : 0;
        if (Main().substr(scan).starts_with(u"//")) {
            m_parts.authorityMark = scan + 1;
            scan += 2;
        }
        const u32 first = scan;
        bool slashSeen = false;
        for (; scan < m_parts.mainLength; ++scan) {
            if (m_url[scan] == u'/' && !slashSeen) {
                slashSeen = true;
                if (scan == first || m_parts.authorityMark != 0) m_parts.pathStart = scan + 1;
            } else if (m_url[scan] == u'?') {
                SplitQuery(scan);
                break;
            }
        }
        SetLengths();
    }

    void SplitQuery(u32 mark) {
        const u32 end = m_parts.mainLength;
        m_parts.mainLength = mark;
        if (mark + 1 == end) {
            // An empty query loses its '?'. mainLength already ends at the mark and stays, while a
            // fragment behind it moves down by one.
            Erase(mark, 1);
            return;
        }
        m_parts.queryStart = mark + 1;
        m_parts.queryLength = end - m_parts.queryStart;
    }

    void SetLengths() {
        if (m_parts.pathStart != 0) {
            m_parts.pathLength = m_parts.mainLength - m_parts.pathStart;
            if (m_parts.authorityMark != 0) m_parts.hostLength = m_parts.pathStart - m_parts.authorityMark - 2;
            return;
        }
        if (m_parts.authorityMark != 0) m_parts.hostLength = m_parts.mainLength - m_parts.authorityMark - 1;
        if (m_parts.kind == UrlKind::kRelative) m_parts.pathLength = m_parts.mainLength;
    }

    // "file:" followed by a UNC path or a drive, whose colon may be written '|'.
    void RegulariseFileUrl() {
        const u32 start = m_parts.pathStart;
        if (start == 0 || start + 2 > m_parts.mainLength) return;
        if (IsSlash(m_url[start]) && m_url[start + 1] == m_url[start]) {
            m_parts.fileKind = FileUrlKind::kUnc;
        } else if (IsAsciiLetter(m_url[start]) && (m_url[start + 1] == u':' || m_url[start + 1] == u'|')) {
            m_parts.fileKind = FileUrlKind::kDrive;
            m_url[start + 1] = u':';
            const u32 after = start + 2;
            if (after == m_parts.mainLength || !IsSlash(m_url[after])) {
                Insert(after, u'\\');
                ++m_parts.pathLength;
            }
        }
        SlashesInMain();
    }

    void ParseUserAndPort() {
        const u32 start = m_parts.authorityMark + 1;
        const WStringView authority = WStringView(m_url).substr(start, m_parts.hostLength);
        // The last '@' ends the user part, and the port's colon is searched only behind it, so the
        // colon in "me:pw@host:8080" before the password is passed over. There portLength is 5, as
        // it includes the colon, and port is 8080.
        const size_t at = authority.rfind(u'@');
        const size_t userEnd = at == WStringView::npos ? 0 : at + 1;
        if (at != WStringView::npos) m_parts.userEnd = start + Size(userEnd);
        const size_t colon = authority.find(u':', userEnd);
        if (colon == WStringView::npos) return;
        m_parts.portLength = Size(authority.size() - colon);
        m_parts.port = static_cast<u32>(WStrToInt(authority.substr(colon + 1)));
    }

    void DropQueryAndFragment() {
        if (m_parts.queryStart == 0 && m_parts.fragmentStart == 0) return;
        // mainLength stops before the '?' or '#', so the mark goes with its part.
        m_url.resize(m_parts.mainLength);
        m_parts.totalLength = m_parts.mainLength;
        m_parts.queryStart = m_parts.queryLength = m_parts.fragmentStart = m_parts.fragmentLength = 0;
    }

    // A base ends in a directory: its last segment is cut, or closed with '/' on request.
    void MakeDirectory() {
        // With no path text there is no segment to cut or close.
        if (m_parts.pathStart == 0 || m_parts.pathLength == 0) {
            if (m_parts.authorityMark != 0) m_parts.pathStart = m_parts.authorityMark;
            return;
        }
        const u32 end = m_parts.pathStart + m_parts.pathLength;
        if (m_url[end - 1] == u'/') return;
        if (m_options & url_option::kKeepLastSegment) {
            Insert(end, u'/');
            ++m_parts.pathLength;
            return;
        }
        const size_t lastSlash = WStringView(m_url).substr(0, end).rfind(u'/');
        const u32 keep = lastSlash == WStringView::npos || lastSlash + 1 < m_parts.pathStart ? m_parts.pathStart
                                                                                             : Size(lastSlash + 1);
        Erase(keep, end - keep);
        m_parts.pathLength -= end - keep;
    }

    // Runs last and over the whole string, query and fragment included, so the flags describe the
    // text as the edits left it. A refused string returns earlier and has none of these flags.
    void SetCharacterFlags() {
        for (size_t at = 0; at < m_url.size(); ++at) {
            const char16_t unit = m_url[at];
            if (unit < 0x21) m_parts.flags |= url_flag::kControlOrBlank;
            if (unit >= 0x7F) m_parts.flags |= url_flag::kNonAscii;
            if (unit == u'%') m_parts.flags |= IsEscape(m_url, at) ? url_flag::kPercentEscape : url_flag::kStrayPercent;
        }
    }

    WString& m_url;
    u32 m_options;
    UrlParts m_parts;
};

}  // namespace

UrlParts ParseUrl(WString& url, u32 options) { return UrlParser(url, options).Parse(); }

void RemoveDotSegments(WString& path) {
    // The search resumes at the slash that was kept, because it may begin the next "/./", as in
    // "/a/././b".
    for (size_t at = path.find(u"/./"); at != WString::npos; at = path.find(u"/./", at)) path.erase(at + 1, 2);
    if (path.size() >= 2 && path.ends_with(u"/.")) path.pop_back();
    // Each round removes a segment with the ".." after it: in "/a/b/../c" the match is at 4 and
    // the slash before "b" at 2, so five characters go and "/a/c" remains. A ".." that follows
    // another ".." is stepped over, and "a/../b" stays as it is, having no slash before "a".
    for (size_t at = path.find(u"/../", 1); at != WString::npos && at >= 1;) {
        const size_t segment = path.rfind(u'/', at - 1);
        if (segment == WString::npos) break;
        if (WStringView(path).substr(segment + 1).starts_with(u"../")) {
            at = path.find(u"/../", at + 1);
            continue;
        }
        path.erase(segment + 1, at + 3 - segment);
        at = path.find(u"/../", 1);
    }
    // A closing "/.." has no slash behind it and so escapes the loop: "/a/b/.." becomes "/a/". The
    // length test keeps the subtraction below from wrapping.
    if (path.size() >= 4 && path.ends_with(u"/..")) {
        const size_t segment = path.rfind(u'/', path.size() - 4);
        if (segment != WString::npos && !WStringView(path).substr(segment + 1).starts_with(u"../")) {
            path.erase(segment + 1);
        }
    }
}

// Decodes in place, which works because the write index never passes the read index. Each escape
// becomes one unit from 0 to 255, so the bytes of a multi-byte character stay separate units. The
// result is not decoded again: "%2541" gives "%41".
void PercentDecode(WString& text) {
    size_t written = 0;
    for (size_t read = 0; read < text.size(); ++read, ++written) {
        if (text[read] == u'%' && IsEscape(text, read)) {
            text[written] = static_cast<char16_t>(HexValue(text[read + 1]) * 16 + HexValue(text[read + 2]));
            read += 2;
        } else {
            text[written] = text[read];
        }
    }
    text.resize(written);
}

void CanonicalizeUrl(WString& url) {
    // Parsing has already tidied the string by this point. Decoding follows it, so that a decoded
    // '/', '?' or '#' cannot change how the URL was split.
    if (ParseUrl(url).flags & url_flag::kPercentEscape) PercentDecode(url);
}

}  // namespace pvword
