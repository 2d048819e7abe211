/*
 * Helpers that split a property list into its sprms, so that tests can compare codes and operands
 * instead of raw bytes. ParseGrpprl copies each operand; CodesOf and Find work on its result.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/msdoc/sprm.h"
#include "platform/base/byte_reader.h"
#include "support/bytes.h"

namespace pvword::fltexp::test {
using namespace pvword::test;

// One sprm of a property list, with its operand's bytes.
struct Sprm {
    u16 code;
    Bytes operand;

    // Little-endian, from the first four bytes at most: 84 03 gives 900.
    u32 Value() const {
        u32 value = 0;
        for (size_t i = 0; i < std::min<size_t>(operand.size(), 4); ++i) value |= u32{operand[i]} << (8 * i);
        return value;
    }
};

// [MS-DOC] 2.2.5: the sprms of a grpprl, each operand as long as its spra says.
inline Vector<Sprm> ParseGrpprl(ByteSpan grpprl) {
    Vector<Sprm> sprms;
    ByteReader reader(grpprl);
    while (!reader.AtEnd()) {
        const u16 code = reader.U16();
        size_t size = sprm::OperandSize(code);
        if (size == 0) {
            // The count is only peeked at, so it stays in the operand: a count byte of 7 gives 8
            // bytes.
            size = code == sprm::kTDefTable ? reader.Peek<le16>() + 1u : reader.Peek<u8>() + 1u;
        }
        const ByteSpan operand = reader.Take(size);
        sprms.push_back({code, Bytes(operand.begin(), operand.end())});
    }
    return sprms;
}

inline Vector<u16> CodesOf(const Vector<Sprm>& sprms) {
    Vector<u16> codes;
    for (const Sprm& sprm : sprms) codes.push_back(sprm.code);
    return codes;
}

// The first match, pointing into the caller's vector, or null.
inline const Sprm* Find(const Vector<Sprm>& sprms, u16 code) {
    for (const Sprm& sprm : sprms) {
        if (sprm.code == code) return &sprm;
    }
    return nullptr;
}

}  // namespace pvword::fltexp::test
