/*
 * Builds the token string of a kept field and adds it to the part records under the id of the open
 * record, so that record must be open beforehand. BuildHostFieldCode writes the keyword, then lets
 * either the form-field builder or FieldCodeTokenizer append to the same m_tokens. The tokenizer
 * keeps at most one switch pending; arguments join it until the next switch or the end of the text
 * closes it.
 */
#include "common/field_keywords.h"
#include "common/format_names.h"
#include "common/wide_string.h"
#include "reader/content/field_reader.h"

// A field kept for the host carries its code as tokens: the keyword, then each argument and each switch (with its
// arguments), each closed by a NUL, the whole closed by one more.
namespace pvword {
namespace {

bool IsSwitchCharacter(char16_t ch) {
    return IsAsciiLetter(ch) || ch == u'!' || ch == u'#' || ch == u'*' || ch == u'@';
}
// Switches that say nothing without their argument.
bool NeedsArgument(char16_t name) { return name == u'#' || name == u'*' || name == u'@'; }
bool IsDroppedControl(char16_t ch) { return ch < u' ' && ch != u'\t'; }

class FieldCodeTokenizer {
public:
    FieldCodeTokenizer(WString& tokens, bool initialIsFirstCap) : m_tokens(tokens), m_firstCap(initialIsFirstCap) {}

    void Tokenize(WStringView arguments) {
        for (size_t at = 0; at < arguments.size();) {
            const char16_t ch = arguments[at];
            if (ch < 33) {
                ++at;
            } else if (ch == u'"') {
                at = QuotedArgument(arguments, at);
            } else if (ch == u'\\' && at + 1 < arguments.size() && IsSwitchCharacter(arguments[at + 1])) {
                at = Switch(arguments, at);
            } else {
                // Also takes a backslash that no switch character follows, such as the first of a
                // doubled one. The character here is never a space, so the loop always moves on.
                at = UnquotedArgument(arguments, at);
            }
        }
        ClosePendingSwitch();
    }

private:
    size_t QuotedArgument(WStringView text, size_t at) {
        // Without a closing quote the argument runs to the end of the text, and it still gets a
        // closing quote in the token.
        const size_t end = std::min(text.find(u'"', at + 1), text.size());
        WString argument = u"\"";
        for (const char16_t ch : text.substr(at + 1, end - at - 1)) {
            if (!IsDroppedControl(ch)) argument.push_back(ch);
        }
        argument.push_back(u'"');
        AddArgument(std::move(argument));
        return std::min(end + 1, text.size());
    }

    size_t UnquotedArgument(WStringView text, size_t at) {
        WString argument;
        // Only a space ends the argument; a quote inside it is kept, and control characters other
        // than a tab are dropped without splitting it.
        for (; at < text.size() && text[at] != u' '; ++at) {
            const bool escape =
                text[at] == u'\\' && at + 1 < text.size() && (text[at + 1] == u'\\' || text[at + 1] == u'"');
            if (escape) argument.push_back(text[at++]);
            if (!IsDroppedControl(text[at])) argument.push_back(text[at]);
        }
        AddArgument(std::move(argument));
        return at;
    }

    size_t Switch(WStringView text, size_t at) {
        // Must come before m_switchStart is set, as closing may cut the tokens back to the earlier
        // switch's start.
        ClosePendingSwitch();
        const char16_t name = text[at + 1];
        m_switchStart = m_tokens.size();
        m_tokens.push_back(u'\\');
        m_tokens.push_back(name);
        at += 2;
        // At most one further letter belongs to the switch: `\sabc` gives the switch `\sa`, and
        // `bc` then joins it as an argument.
        if (IsAsciiLetter(name) && at < text.size() && IsAsciiLetter(text[at])) m_tokens.push_back(text[at++]);
        m_pending = name;
        m_switchHasArgument = false;
        // Closed at once, so that an argument after `\!` becomes a token of its own.
        if (name == u'!') ClosePendingSwitch();
        return at;
    }

    // An argument after a switch joins it; a format name is written in its canonical spelling.
    void AddArgument(WString argument) {
        if (m_pending == 0) {
            m_tokens.append(argument).push_back(u'\0');
            return;
        }
        if (m_pending == u'*') NumberFormatFromName(argument, m_firstCap);
        m_tokens.append(u" ").append(argument);
        m_switchHasArgument = true;
    }

    void ClosePendingSwitch() {
        if (m_pending == 0) return;
        if (NeedsArgument(m_pending) && !m_switchHasArgument) {
            // Takes back the switch's own two characters, so `\* \h` leaves only `\h`.
            m_tokens.resize(m_switchStart);
        } else {
            m_tokens.push_back(u'\0');
        }
        m_pending = 0;
    }

    WString& m_tokens;
    bool m_firstCap;
    char16_t m_pending = 0;
    bool m_switchHasArgument = false;
    size_t m_switchStart = 0;
};

}  // namespace

void CFFieldReader::BuildHostFieldCode(u32 fieldType, WStringView arguments) {
    m_tokens.clear();
    m_tokens.append(FieldKeyword(fieldType)).push_back(u'\0');
    if (fieldType == kFieldSet || fieldType == kFieldAsk) m_frame->flags |= field_flag::kSkip;
    if (IsFormFieldType(fieldType)) {
        BuildFormFieldXml(fieldType);
    } else {
        const bool firstCap = m_kind == ImportFormatKind::kWinWord1 || m_kind == ImportFormatKind::kWinWord2;
        FieldCodeTokenizer(m_tokens, firstCap).Tokenize(arguments);
    }
    // The arguments `"a" \h` thus end as `"a"`, NUL, `\h`, NUL, NUL.
    m_tokens.push_back(u'\0');
    const ByteSpan data = BytesOf(WStringView(m_tokens));
    m_sink.Records().Add({m_sink.Records().Open().id, HostPartKind::kField, 0, data});
}

}  // namespace pvword
