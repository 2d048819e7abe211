#pragma once

#include "platform/base/types.h"
#include "reader/format/state.h"

// The reader's three handler slots: each format kind installs the interpreters of its own property lists, character
// blocks and styles, and the code that applies a style or a list level calls them through the slots only.
namespace pvword {

class GrpprlHandler {
public:
    // Applies a property list to the state. Sprms whose group (StatePart) is not in the filter are skipped.
    virtual void ApplyGrpprl(CWState& target, ByteSpan grpprl, u8 filter) = 0;

protected:
    ~GrpprlHandler() = default;
};

class ChpBlockHandler {
public:
    // Expands a character block of the older formats into the state.
    virtual void ApplyChpBlock(CWState& target, ByteSpan block) = 0;

protected:
    ~ChpBlockHandler() = default;
};

class StyleHandler {
public:
    // Applies style istd, bases first, to the state.
    virtual void ExpandStyle(CWState& target, u32 istd, u8 filter) = 0;
    // False for a style code that the format leaves without a style.
    virtual bool HasStyle(u32 /*istd*/) const { return true; }

protected:
    ~StyleHandler() = default;
};

struct HandlerSlots {
    GrpprlHandler* grpprl = nullptr;
    ChpBlockHandler* chpBlock = nullptr;
    StyleHandler* style = nullptr;
};

// Conditions that the formatting code of several owners sets and tests, each a named field of its own.
struct CWFormatSignals {
    bool readingStyleSheet = false;   // a style sheet is being read
    bool buildingHostStyles = false;  // host style records are being built
    bool expanding = false;           // a style or list level is being expanded into a state
    bool applyingRunChpx = false;     // the walker applies a run's CHPX
    bool rowPartWritten = false;      // a table-row property was applied to some state since this was cleared
    // The character attributes that property lists touched since the mask was last cleared.
    u32 changedChp = 0;
};

// Bits of CWFormatSignals::changedChp.
enum ChangedChp : u32 {
    kChangedFont = 0x1,
    kChangedSize = 0x2,
    kChangedBold = 0x4,
    kChangedItalic = 0x8,
    kChangedUnderline = 0x10,
    kChangedStrike = 0x20,
    kChangedPosition = 0x40,
    kChangedColor = 0x80,
    kChangedShading = 0x100,
    kChangedAll = 0x1FF,
};

// Sets a flag for the lifetime of the scope and puts its earlier value back after.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : m_flag(flag), m_saved(flag) { m_flag = value; }
    ~FlagScope() { m_flag = m_saved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

}  // namespace pvword
