#pragma once

#include <string>
#include <string_view>

namespace pvtool {

// A lone surrogate becomes U+FFFD, so that the result is always valid UTF-8.
std::string ToUtf8(std::u16string_view text);

// Bytes that are not UTF-8 become U+FFFD.
std::u16string FromUtf8(std::string_view text);

}  // namespace pvtool
