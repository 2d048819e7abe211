/*
 * Recognises, adds and strips the name prefixes, so that a name given an id prefix comes back
 * unchanged when stripped.
 */
#include "common/shape_name.h"

#include "common/numbers.h"

namespace pvword {
namespace {

constexpr WStringView kIgnorePrefix = u"_pv_ignore";
constexpr WStringView kIdPrefix = u"_pv_id_";

}  // namespace

bool IsIgnoredShapeName(WStringView name) { return name.starts_with(kIgnorePrefix); }
bool HasShapeIdPrefix(WStringView name) { return name.starts_with(kIdPrefix); }

bool StripShapeIdPrefix(WString& name) {
    if (!HasShapeIdPrefix(name)) return false;
    // The search starts after the prefix's own underscores and stops at the first one found, so
    // "_pv_id_7_My_Box" becomes "My_Box" and underscores in the name survive.
    const size_t separator = name.find(u'_', kIdPrefix.size());
    name.erase(0, separator == WString::npos ? kIdPrefix.size() : separator + 1);
    return true;
}

void AddShapeIgnorePrefix(WString& name) { name.insert(0, kIgnorePrefix); }

void AddShapeIdPrefix(WString& name, u32 id) {
    WString prefix(kIdPrefix);
    prefix += IntToWStr(id, 10);
    prefix += u'_';
    name.insert(0, prefix);
}

}  // namespace pvword
