#pragma once

#include <algorithm>

#include "reader/content/field_content.h"

namespace pvword::test {

// The part being assembled, as the field readers see it, without fonts or formats.
class TestFieldSink final : public CFFieldSink {
public:
    CFPartBuilder& Builder() override { return builder; }
    CFPartRecords& Records() override { return records; }
    void FlushText() override {}
    void FlushCharRun(bool force = false) override {
        if (!builder.NeedsCharRun(force, records.Open().id != 0)) return;
        // Runs are told apart by the font and size that they were closed with.
        RunLook look;
        look.format.height = static_cast<i16>(-state->chp.hps);
        look.format.width = static_cast<i16>(state->chp.ftc[0]);
        builder.CloseCharRun(look, records.Open());
    }
    void SelectFontForChar(char16_t&) override {}
    StoryKind CurrentStory() const override { return story; }
    bool StoryKept() const override { return true; }
    const CWSep* CurrentSection() const override { return &section; }
    void SetInContentsField(bool inContents) override { inContentsField = inContents; }
    void AlignToPageFrame(u16 alignment) override { frameAlignment = alignment; }

    CWState ownState;
    const CWState* state = &ownState;  // the bench's, when there is one
    CFPartBuilder builder;
    CFPartRecords records;
    StoryKind story = StoryKind::kMain;
    CWSep section;
    bool inContentsField = false;
    std::optional<u16> frameAlignment;
};

// Field readers over the test sink, and a walker's way of feeding them text with marks.
struct FieldBench {
    explicit FieldBench(FilterParams* params = nullptr) : caller(params), content(sink, state, fonts, caller) {
        sink.state = &state;
        state.defaults = &defaults;
        state.Reset(kAllParts);
    }

    // '{' begins a field, '|' separates it and '}' ends it; every character stands at its own CP. The begin marks
    // take their field types from `types` in order. With `stretches`, the plain characters that a field hides are
    // offered to it at once, as the Word 97 walker offers them.
    void Feed(WStringView text, const Vector<u8>& types, bool stretches = false) {
        Bytes cps, flds;
        size_t next = 0;
        for (u32 at = 0; at < text.size(); ++at) {
            const char16_t ch = text[at];
            if (ch != u'{' && ch != u'|' && ch != u'}') continue;
            for (int shift = 0; shift < 32; shift += 8) cps.push_back(static_cast<u8>((cp + at) >> shift));
            flds.push_back(static_cast<u8>(ch == u'{' ? 0x13 : ch == u'|' ? 0x14 : 0x15));
            flds.push_back(ch == u'{' && next < types.size() ? types[next++] : 0);
        }
        cps.insert(cps.end(), 4, 0);
        cps.insert(cps.end(), flds.begin(), flds.end());
        content.fields.Tables().Read(sink.story, cps);
        content.fields.Tables().EnterStory(sink.story, cp);
        CFFieldReader& fields = content.fields;
        for (size_t at = 0; at < text.size(); ++at) {
            const size_t taken = stretches ? TakeStretch(text.substr(at)) : 0;
            if (taken != 0) {
                cp += static_cast<u32>(taken);
                at += taken - 1;
                continue;
            }
            const char16_t ch = text[at];
            if (ch == u'{')
                fields.OnFieldBegin(cp);
            else if (ch == u'|')
                fields.OnFieldSeparator(cp);
            else if (ch == u'}')
                fields.OnFieldEnd(cp);
            else if (ch == u'\x01')
                fields.TakesInstructionPicture();
            else if (ch == u'\b')
                PlaceShape(ch);
            else if (!fields.TakesCharacter(ch))
                sink.builder.Append(ch);
            ++cp;
        }
    }

    size_t TakeStretch(WStringView rest) {
        const auto plain = std::ranges::find_if(
            rest, [](char16_t ch) { return ch < u' ' || ch >= 0x80 || ch == u'{' || ch == u'|' || ch == u'}'; });
        const size_t count = static_cast<size_t>(plain - rest.begin());
        if (count == 0 || !content.fields.Hides()) return 0;
        return content.fields.TakesPlainStretch(rest.substr(0, count));
    }

    // A drawn object, which places its shape unless the field drops it.
    void PlaceShape(char16_t ch) {
        if (content.fields.TakesCharacter(ch)) return;
        sink.builder.Append(ch);
        content.fields.OnShapePlaced();
    }

    const HostPart* Record(HostPartKind kind) const {
        for (const HostPart& part : sink.records.List()) {
            if (part.head.kind == kind) return &part;
        }
        return nullptr;
    }

    TestFieldSink sink;
    DocumentDefaults defaults;
    CWState state;
    CFFontTable fonts;
    CFCallerParameters caller;
    CFFieldContent content;
    u32 cp = 0;
};

}  // namespace pvword::test
