#pragma once

#include "platform/base/containers.h"
#include "platform/base/types.h"

// Hyperlink targets, the document's location and the hyperlink base arrive as URLs or as Windows paths. ParseUrl
// splits one into its components ([RFC 3986]) and makes it regular on the way: backslashes become slashes, drive
// and UNC forms get their missing separators, empty query and fragment marks are dropped.
namespace pvword {

enum class UrlKind : u32 { kNone = 0, kDrivePath = 1, kUncPath = 2, kUrl = 3, kRelative = 4 };

// What a "file" URL holds.
enum class FileUrlKind : u32 { kNone = 0, kDrive = 1, kUnc = 2 };

namespace url_flag {
constexpr u32 kOpaque = 0x01;        // the scheme's colon is not followed by '/'
constexpr u32 kCallerOption = 0x02;  // the caller gave url_option::kMark
constexpr u32 kFileScheme = 0x04;
constexpr u32 kControlOrBlank = 0x08;  // a character below 0x21
constexpr u32 kNonAscii = 0x10;        // a character of 0x7F or above
constexpr u32 kStrayPercent = 0x20;    // a '%' without two hexadecimal digits after it
constexpr u32 kPercentEscape = 0x40;   // a '%' with two hexadecimal digits after it
}  // namespace url_flag

namespace url_option {
// The string is a base: a scheme must be followed by '/', a relative reference is refused, and the path is made
// a directory by cutting its last segment.
constexpr u32 kBase = 0x01;
// With kBase: close the path with '/' instead of cutting its last segment.
constexpr u32 kKeepLastSegment = 0x02;
// Sets url_flag::kCallerOption.
constexpr u32 kMark = 0x10;
}  // namespace url_option

constexpr u32 kUnknownScheme = 0xFFFFFFFF;

// Positions are indexes into the canonical string; a start of 0 means that the component is absent.
struct UrlParts {
    UrlKind kind = UrlKind::kNone;
    FileUrlKind fileKind = FileUrlKind::kNone;
    u32 flags = 0;
    u32 totalLength = 0;
    u32 mainLength = 0;                // up to the '?' of the query or the '#' of the fragment
    u32 schemeIndex = kUnknownScheme;  // "file" 0, "http" 1, "https" 2
    u32 hasScheme = 0;                 // a scheme or a drive letter leads the string
    u32 authorityMark = 0;             // the second '/' of "//", or 1 for a UNC path
    u32 pathStart = 0;                 // just after the '/' that opens the path (3 for a drive path)
    u32 queryStart = 0;                // just after '?'
    u32 fragmentStart = 0;             // just after '#'
    u32 schemeLength = 0;              // 1 for a drive letter
    u32 hostLength = 0;                // the authority or the UNC server
    u32 pathLength = 0;
    u32 queryLength = 0;
    u32 fragmentLength = 0;
    u32 userEnd = 0;     // 1 + the index of the '@' in the authority
    u32 portLength = 0;  // the colon and the port at the end of the authority
    u32 port = 0;
};

// Canonicalises the string in place and describes it; `options` are url_option bits.
UrlParts ParseUrl(WString& url, u32 options = 0);

// Resolves "." and ".." segments in place; a leading "/../" and segments that are themselves ".." stay.
void RemoveDotSegments(WString& path);

// Decodes %xx escapes in place; a '%' without two hexadecimal digits stays.
void PercentDecode(WString& text);

// ParseUrl, then PercentDecode when there are escapes.
void CanonicalizeUrl(WString& url);

}  // namespace pvword
