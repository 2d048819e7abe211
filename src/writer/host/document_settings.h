#pragma once

#include <array>

#include "hostblock/document_records.h"
#include "platform/base/containers.h"
#include "pvword/pvword.h"

// The document-wide settings that the writer takes from the caller and from the host's document record.
namespace pvword::fltexp {

enum MarginSide : u8 { kLeftMargin, kTopMargin, kRightMargin, kBottomMargin };

// The page that sections fall back to, in twips; settled, so every field holds a usable value.
struct PageBlock {
    u32 width = 12240;
    u32 height = 15840;
    std::array<u32, 4> margins{1800, 1440, 1800, 1440};  // by MarginSide
};

// As given: 0 and negative values mean that the caller or the record left the field open.
struct DocumentSettings {
    u32 pageWidth = 0;
    u32 pageHeight = 0;
    std::array<i16, 4> margins{-1, -1, -1, -1};  // by MarginSide
    u32 pageColor = HostObjectRecord::kNoPageColor;
    u32 options = 0;
    WString title;
    WString baseLocation;
};

// The page fields of the caller's parameter block; the title and the base come separately.
void TakeCallerPage(const FilterParams& params, DocumentSettings& settings);

// Fills what the caller left open from the document record.
void TakeRecordPage(const HostObjectRecord& record, DocumentSettings& settings);

// Defaults for what neither gave, margins dropped where they leave no room, and the page colour settled: the host's
// automatic and no-colour values mean none, any other keeps only its RGB bytes.
PageBlock SettlePage(DocumentSettings& settings);

}  // namespace pvword::fltexp
