/*
 * Fills m_params before m_caller takes its address, and reads an empty document location before a
 * test can ask for Links().
 */
#include "reader/support/links_with_base.h"

namespace pvword::test {
namespace {

FilterParams WithBase(const char16_t* base) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.hyperlinkBase = base;
    return params;
}

}  // namespace

LinksWithBase::LinksWithBase(const char16_t* base) : m_params(WithBase(base)), m_caller(&m_params), m_links(m_caller) {
    m_links.ReadDocumentLocation(u"");
}

}  // namespace pvword::test
