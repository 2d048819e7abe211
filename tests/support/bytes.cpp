/*
 * Turns test literals into bytes; blanks go before the digits are paired, so they may stand
 * anywhere.
 */
#include "support/bytes.h"

#include <string>

namespace pvword::test {

Bytes Hex(std::string_view digits) {
    std::string packed(digits);
    std::erase(packed, ' ');
    Bytes bytes;
    for (size_t at = 0; at < packed.size(); at += 2) {
        bytes.push_back(static_cast<u8>(std::stoi(packed.substr(at, 2), nullptr, 16)));
    }
    return bytes;
}

Bytes Ascii(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace pvword::test
