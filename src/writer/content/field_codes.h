#pragma once

#include "platform/base/containers.h"

// A field as the host passes it on: its code in tokens, each ended by a NUL, the list ended by an empty token. The
// first token is the keyword; a form field's description follows it in place of arguments.
namespace pvword::fltexp {

// The field types that the writer treats apart beside those that the whole filter does.
enum WriterFieldType : u32 {
    kFieldText = 1,  // a host field code that stays text
    kFieldXe = 4,
    kFieldTc = 9,
    kFieldRd = 11,
    kFieldShape = 95,
};

struct HostFieldCode {
    u32 type = 0;               // of the keyword; kFieldText for a keyword that Word does not know
    Vector<WString> arguments;  // the tokens after the keyword, up to the first empty one or one left unended
    WString rest;               // every unit after the keyword's terminator: a form field's description
};

HostFieldCode ParseHostFieldCode(ByteSpan data);

// The instruction of a field of this type with these arguments: a blank, Word's keyword, a blank and the arguments
// joined by single blanks.
WString FieldInstruction(u32 type, const Vector<WString>& arguments);

// The instruction of a field that the host gives as text: UTF-16 when it ends with a NUL unit, else in the ANSI
// code page; it ends at its first NUL.
WString FieldTextInstruction(ByteSpan data);

}  // namespace pvword::fltexp
