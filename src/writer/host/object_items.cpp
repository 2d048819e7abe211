/*
 * Tells where the nested data of an embedded object begins and gives drawing objects unique names,
 * both from state kept between calls, so the order of calls affects the results.
 */
#include "writer/host/object_items.h"

#include "common/shape_name.h"
#include "hostblock/object_records.h"
#include "platform/base/byte_reader.h"

namespace pvword::fltexp {

u32 CFObjectItemCheck::CheckObjectItemHeader(ByteSpan payload) {
    if (payload.size() <= sizeof(HostOleHeader)) {
        m_hostHasHeader = false;
        return 0;
    }
    const auto header = ByteReader(payload).Read<HostOleHeader>();
    // The storage must also lie inside the payload: a size that only stays below `following` would run past its end.
    if (u64{header.following} + sizeof(le32) != payload.size() || header.storageSize >= header.following ||
        header.storageSize > payload.size() - sizeof(HostOleHeader)) {
        m_hostHasHeader = false;
        return 0;
    }
    // The class name is compared only for the first payload whose sizes fit; later ones reuse that
    // verdict.
    if (!m_checked) {
        m_checked = true;
        const std::string_view className(header.className.data(), header.className.size());
        m_hostHasHeader = header.classNameLength == className.size() && className == HostOleHeader::kClassName;
    }
    return m_hostHasHeader ? u32{header.storageSize} : 0;
}

u32 CFObjectNames::AddIfNew(WStringView name) {
    const size_t before = m_pool.Strings().size();
    const u32 id = m_pool.Add(name);
    // A name already in the pool comes back with its old id: with three names held, a new one gets
    // 4, a repeat at most 3.
    return id > before ? id : 0;
}

u32 CFObjectNames::UniqueObjectName(WStringView name) {
    if (!name.empty() && !IsIgnoredShapeName(name) && !HasShapeIdPrefix(name)) {
        if (const u32 id = AddIfNew(name)) return id;
    }
    for (;;) {
        // Each try starts from the plain name, so prefixes do not pile up.
        WString numbered(name);
        AddShapeIdPrefix(numbered, ++m_counter);
        if (const u32 id = AddIfNew(numbered)) return id;
    }
}

}  // namespace pvword::fltexp
