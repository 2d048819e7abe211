#pragma once

#include <nlohmann/json.hpp>

#include "hostblock/text_block.h"

// The host's records as readable JSON: every field by name, payloads by their type and size.
namespace pvtool {

using Json = nlohmann::ordered_json;

// `depth` counts the nested documents (text boxes) around the block.
Json TextBlockJson(const pvword::CFTextBlock& block, unsigned depth);

Json CharFormatJson(const pvword::FI_CHARFORMAT& format);
Json ParaFormatJson(const pvword::FI_PARAFORMAT& format);

// The payload of an object item: what the host would find in it.
Json PayloadJson(pvword::HostItemType type, pvword::ByteSpan payload, unsigned depth);

}  // namespace pvtool
