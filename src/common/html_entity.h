#pragma once

#include <span>

#include "platform/base/types.h"

// The entity references of HTML and XML that the form-field descriptions use.
namespace pvword {

struct HtmlEntity {
    WStringView name;
    char16_t character;
};

// Sorted by name.
std::span<const HtmlEntity> HtmlEntities();

// The character of an entity name given without '&' and ';': a known name, or '#' and decimal digits (a value below
// 32 or above 65535 gives 'X'). 0 for an empty name, an unknown one or any other '#' form.
char16_t DecodeHtmlEntity(WStringView name);

}  // namespace pvword
