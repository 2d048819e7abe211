#pragma once

#include "pvword/pvword.h"

namespace pvword::fuzz {

// What the host asks of the writer, chosen by the input's length: nothing, or a language, a link base, options and a
// page of its own, so that mutation reaches what only a host's parameters make the writer do.
inline const FilterParams* WriterParamsFor(size_t size, FilterParams& params) {
    if (size % 2 == 0) return nullptr;
    params = FilterParams{};
    params.version = PV_INTERFACE_VERSION;
    params.hyperlinkBase = u"http://example.com/documents/";
    params.pageWidth = 11906;
    params.pageHeight = 16838;
    params.leftMargin = params.rightMargin = 1134;
    params.topMargin = params.bottomMargin = 0x8000;
    params.pageColor = 0x00C0FFEE;
    params.options = PV_OPTION_HYPERLINKS | PV_OPTION_OBJECTS_AS_PICTURES;
    params.countryCode = static_cast<uint16_t>(size % 3 == 0 ? 49 : 81);
    return &params;
}

}  // namespace pvword::fuzz
