/*
 * Makes link targets relative to the document's base where both share a root. SetBase keeps the
 * base in two forms, as given and as a local path where a "file" URL names one, and
 * MakeRelativeLink picks the form that suits the target. Paths are compared with forward slashes
 * throughout, and local results get their backslashes at the end. SetBase has to run first for
 * targets to become relative; without a base they are only brought into local form.
 */
#include "writer/host/links.h"

#include <algorithm>

#include "platform/base/arithmetic.h"

namespace pvword::fltexp {
namespace {

// "file:///" before a drive path, "file://" before a server's.
constexpr size_t kFileUrlPrefix = 8;
constexpr size_t kFileUrlServerPrefix = 5;

bool IsLocal(UrlKind kind) { return kind == UrlKind::kDrivePath || kind == UrlKind::kUncPath; }

// Only the letters A to Z are folded; other characters have to match exactly.
char16_t FoldCase(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit; }

bool SameText(WStringView a, WStringView b, bool foldCase) {
    return a.size() == b.size() && std::ranges::equal(a, b, [&](char16_t x, char16_t y) {
               return foldCase ? FoldCase(x) == FoldCase(y) : x == y;
           });
}

WStringView Part(const WString& text, u32 start, u32 length) {
    return start == 0 ? WStringView() : WStringView(text).substr(start, length);
}

// A "file" URL of a local path as that path; any other string as it is. The parts describe the result.
WString LocalForm(const WString& text, UrlParts& parts) {
    WString local = text;
    if (parts.kind != UrlKind::kUrl || !(parts.flags & url_flag::kFileScheme)) return local;
    if (parts.fileKind == FileUrlKind::kNone) return local;
    local.erase(0, parts.fileKind == FileUrlKind::kDrive ? kFileUrlPrefix : kFileUrlServerPrefix);
    PercentDecode(local);
    // Erasing the prefix and decoding shift the offsets, so the old parts no longer fit the text.
    parts = ParseUrl(local);
    return local;
}

void UseBackslashes(WString& text) { std::ranges::replace(text, u'/', u'\\'); }

bool SameRoot(const WString& base, const UrlParts& b, const WString& target, const UrlParts& t) {
    if (b.kind != t.kind) return false;
    switch (b.kind) {
        case UrlKind::kDrivePath: return FoldCase(base[0]) == FoldCase(target[0]);
        case UrlKind::kUncPath:
            return SameText(Part(base, b.authorityMark + 1, b.hostLength),
                            Part(target, t.authorityMark + 1, t.hostLength), true);
        case UrlKind::kUrl:
            // Two unknown schemes share an index without being the same scheme, so they never
            // count as one root.
            return b.schemeIndex == t.schemeIndex && b.schemeIndex != kUnknownScheme &&
                   SameText(WStringView(base).substr(0, b.schemeLength), WStringView(target).substr(0, t.schemeLength),
                            true) &&
                   SameText(Part(base, b.authorityMark + 1, b.hostLength),
                            Part(target, t.authorityMark + 1, t.hostLength), true);
        default: return false;
    }
}

// Where the path of a string begins; its end when it has none.
u32 PathStart(const UrlParts& parts) { return parts.pathStart != 0 ? parts.pathStart : parts.mainLength; }

// The target from the base's directory: "../" for each directory of the base below the last one they share.
WString RelativeTo(WStringView basePath, WStringView targetPath, size_t targetMain, bool foldCase) {
    // Without a slash, rfind gives npos and adding 1 wraps to 0, an empty directory. For base
    // "a/b/c/" and target "a/x/y", common ends at 2, the two slashes left in the base give
    // "../../", and the result is "../../x/y".
    const size_t directory = basePath.rfind(u'/') + 1;
    size_t common = 0;
    for (size_t at = 0; at < std::min(directory, targetMain); ++at) {
        const bool same =
            foldCase ? FoldCase(basePath[at]) == FoldCase(targetPath[at]) : basePath[at] == targetPath[at];
        if (!same) break;
        // The shared part grows only at a slash, so a half-matched name does not count: "docs/"
        // and "documents/a" give "../documents/a".
        if (basePath[at] == u'/') common = at + 1;
    }
    WString relative;
    for (size_t at = common; at < directory; ++at) {
        if (basePath[at] == u'/') relative += u"../";
    }
    relative += targetPath.substr(common);
    return relative;
}

}  // namespace

void CFLinkBase::SetBase(WStringView base) {
    m_base = base;
    m_parts = ParseUrl(m_base, url_option::kBase | url_option::kKeepLastSegment);
    m_localParts = m_parts;
    m_local = LocalForm(m_base, m_localParts);
    m_fileLocation.clear();
    if (m_parts.kind == UrlKind::kNone) return;
    m_fileLocation = IsLocal(m_localParts.kind) ? m_local : m_base;
    // Only this copy gets backslashes; m_local keeps its form because RelativeTo splits at forward
    // slashes.
    if (IsLocal(m_localParts.kind)) UseBackslashes(m_fileLocation);
}

u32 CFLinkBase::MakeRelativeLink(WString& target, u32 options) const {
    UrlParts parts = ParseUrl(target, options);
    if (parts.kind == UrlKind::kNone) return Narrow<u32>(static_cast<i64>(target.size()));
    const bool localBase = m_parts.kind == UrlKind::kNone || IsLocal(m_localParts.kind);
    if (parts.kind == UrlKind::kRelative) {
        if (localBase) UseBackslashes(target);
        return Narrow<u32>(static_cast<i64>(target.size()));
    }
    // LocalForm also rewrites parts, so the target's kind is tested after it. A "file" URL thus
    // becomes a path even when its root differs from the base's.
    WString local = LocalForm(target, parts);
    const bool localTarget = IsLocal(parts.kind);
    if (m_parts.kind != UrlKind::kNone) {
        const WString& base = localTarget ? m_local : m_base;
        const UrlParts& baseParts = localTarget ? m_localParts : m_parts;
        if (SameRoot(base, baseParts, local, parts)) {
            const u32 basePath = PathStart(baseParts);
            const u32 targetPath = PathStart(parts);
            // Local paths are compared without regard to case, the paths of other URLs with it.
            local = RelativeTo(WStringView(base).substr(basePath, baseParts.mainLength - basePath),
                               WStringView(local).substr(targetPath), parts.mainLength - targetPath, localTarget);
        }
    }
    if (localTarget) UseBackslashes(local);
    target = std::move(local);
    return Narrow<u32>(static_cast<i64>(target.size()));
}

}  // namespace pvword::fltexp
