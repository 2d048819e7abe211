#pragma once

#include <optional>

#include "common/url.h"
#include "hostblock/object_records.h"
#include "platform/base/containers.h"
#include "reader/input/caller_params.h"

// HYPERLINK fields: their targets, resolved against the hyperlink base, and the document's location, which the
// host gets in the document record. A link is data only: nothing that it names is opened.
namespace pvword {

struct FI_FIELD;

// The record that a HYPERLINK field becomes: a target (kind 1) or a place in the document (kind 2), terminated
// UTF-16.
struct HyperlinkTarget {
    HostPartKind kind = HostPartKind::kHyperlink;
    Bytes data;
};

// The target and the location (a bookmark name) that a HYPERLINK instruction names.
struct HyperlinkArguments {
    WString target;
    WString location;
};
HyperlinkArguments ParseHyperlinkArguments(WStringView arguments);

namespace resolve_option {
constexpr u32 kCanonicalize = 0x40;  // percent escapes are decoded and the URL made regular
}

class CFHyperlinks {
public:
    explicit CFHyperlinks(const CFCallerParameters& caller) : m_caller(caller) {}

    // The "Data" stream, where Word stores a hyperlink object with each HYPERLINK field.
    void SetDataStream(ByteSpan data, bool word6) {
        m_data = data;
        m_word6 = word6;
    }

    // The base chosen from the caller's hyperlink base, the document's own (from its properties) and the caller's
    // fallback, in that order. Returns the location for the document record: the base as a path where it names
    // one; empty when no base is usable.
    WString ReadDocumentLocation(WStringView documentLinkBase);

    // The record of a HYPERLINK field with these arguments; none when they name nothing usable.
    std::optional<HyperlinkTarget> TargetOfField(WStringView arguments, const FI_FIELD& field) const;

    // Resolves the target in place against the base; its length, 0 when nothing usable is left.
    u32 ResolveHyperlink(WString& target, u32 options) const;

    // The target and location of the hyperlink object stored at the field's data position, when there is one.
    std::optional<HyperlinkArguments> LoadHyperlinkObject(const FI_FIELD& field) const;

private:
    void ResolveRelative(WString& target, const UrlParts& parts) const;

    const CFCallerParameters& m_caller;
    ByteSpan m_data;
    bool m_word6 = false;
    WString m_base;
    UrlParts m_baseParts;
};

}  // namespace pvword
