#pragma once

#include "platform/base/types.h"

// Every bound that the filter sets on what a document or a host block may ask of it, each with its reason.
namespace pvword {

// --- Formatting ---

// The sizes of the arrays in Word's own paragraph, row and section properties.
constexpr size_t kMaxTabStops = 64;
constexpr size_t kMaxCellsPerRow = 63;
constexpr size_t kMaxColumns = 45;
constexpr size_t kListLevelCount = 9;

// A paragraph's properties stored in the "Data" stream (sprmPHugePapx) never name another such list; one that does
// would only serve to nest without end.
constexpr u32 kMaxHugePapxDepth = 1;

// Styles are expanded base first, by recursion; Word itself keeps chains far shorter.
constexpr size_t kMaxStyleChain = 64;

// --- Text ---

// Positions in a text part are 16 bits wide; this leaves room for the characters that finishing a part adds.
constexpr size_t kMaxPartLength = 65000;

// A host object record gives the byte length of its title and location, terminator included, in 16 bits; a longer
// string is cut to what fits.
constexpr size_t kMaxRecordStringLength = 32766;

// --- Tables ---

// Each level costs a row buffer in the reader and a frame of recursion; real documents stay below ten.
constexpr size_t kMaxTableDepth = 64;

// --- Fields ---

// --- Pictures ---

// DEFLATE ([RFC 1951]) spends at least two bits on a match of 258 bytes, so a byte of input yields at most this many
// bytes of output; a decoded size that claims more is not allocated up front.
constexpr u64 kMaxDeflateExpansion = 1032;

// --- Drawings ---

// Groups within groups and text boxes within text boxes are followed by recursion.
constexpr size_t kMaxGroupDepth = 32;
constexpr size_t kMaxNestedBlockDepth = 8;

}  // namespace pvword
