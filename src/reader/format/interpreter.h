#pragma once

#include "platform/base/containers.h"
#include "reader/format/handlers.h"
#include "reader/format/state.h"

// The Word 97 property interpreter (its walk in sprm_walk.cpp, its tables in sprms_*.cpp): applies [MS-DOC] property
// lists (grpprl: sprm codes with their operands) to a formatting state, in place.
namespace pvword {

class CFStyleSheet;

// sprmCMajority, shared with the older formats: the list is applied to a fresh state (ResetForMajority), and each
// field of the target that equals what the list gave that state takes the style's value.
void ResetForMajority(CWState& state, const DocumentDefaults* defaults);
void RestoreMajorityFromStyle(CWChp& target, const CWChp& listed, const CWChp& style);

// Where the interpreter reads the property lists stored out of line (sprmPHugePapx).
class PropertyDataSource {
public:
    // The bytes at the position of the "Data" stream; the stream's own errors pass through.
    virtual Bytes ReadData(u64 position, u32 count) = 0;

protected:
    ~PropertyDataSource() = default;
};

// What the interpreter knows of the document beside the property lists.
struct InterpreterSettings {
    bool hasListOverrides = false;  // the document has a PlfLfo
    u32 dpiX = 96, dpiY = 96;       // of the screen, for the borders of the oldest forms
};

class CFPropertyInterpreter final : public GrpprlHandler {
public:
    // The current state is the one of the text walk; the interpreter only compares addresses with it.
    CFPropertyInterpreter(CFStyleSheet& styles, CWFormatSignals& signals, const CWState& current);

    void SetSettings(const InterpreterSettings& settings) { m_settings = settings; }
    void SetDataSource(PropertyDataSource* data) { m_data = data; }

    // Throws kDamaged for a variable-length operand without its length; the rest of a truncated list is ignored.
    void ApplyGrpprl(CWState& target, ByteSpan grpprl, u8 filter) override;

    // One sprm of the Word 97 tables, for the interpreters of the older formats whose sprms of the same meaning it
    // serves; false when the property list is to end after it.
    bool ApplySprm(CWState& target, u16 code, ByteSpan operand, u8 filter);

    // sprmCMajority: the fields that the list sets to their defaults take the style's values.
    void ApplyCMajority(CWState& target, ByteSpan grpprl);

    // Indent, spacing and tab sprms of a numbered paragraph, whole, kept for after the list level's own.
    ByteSpan PendingListSprms() const { return m_pendingListSprms; }
    void ClearPendingListSprms() { m_pendingListSprms.clear(); }
    // Applies them as the properties of a list level, which are not deferred again, and forgets them.
    void ApplyPendingListSprms(CWState& state);

private:
    friend struct SprmCall;

    void Walk(CWState& target, ByteSpan grpprl, u8 filter);
    bool DeferListSprm(const CWState& state, ByteSpan sprm);

    CFStyleSheet& m_styles;
    CWFormatSignals& m_signals;
    const CWState& m_current;
    InterpreterSettings m_settings;
    PropertyDataSource* m_data = nullptr;
    Bytes m_pendingListSprms;
    u32 m_hugePapxDepth = 0;
};

}  // namespace pvword
