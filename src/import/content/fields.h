#pragma once

#include "hostdoc/field_types.h"
#include "hostdoc/form_field_data.h"

#include <bitset>
#include <string>
#include <vector>

enum class FieldPart : uint8_t { instruction, result, ended };

namespace fltimp {

// An open field. A w:hyperlink counts as one that starts in its result.
struct FI_FIELD_FRAME {
    FieldPart state = FieldPart::instruction;
    FieldType type = FieldType::none;
    bool simple = false;         // a w:fldSimple, which no w:fldChar ends
    bool deleted = false;        // it begins in deleted text, and its instruction goes with it
    bool hidden = false;         // its result is dropped
    bool toInterpret = false;    // its instruction is still to be acted on
    bool keepCandidate = false;  // it began outside any mark, so it may become a field mark
    bool ownsMark = false;       // the current mark ends with it
    bool carriesMark = false;    // its page mark is still to take the format of the result
    int32_t textPosition = 0;    // the text length where its result begins
    std::u16string instruction;
    CFormFieldData form;
};

}  // namespace fltimp

struct FieldState {
    std::vector<fltimp::FI_FIELD_FRAME> open;  // the innermost last
    std::bitset<kFieldTypes> kept;             // the types that the host wants as field marks

    fltimp::FI_FIELD_FRAME& Innermost() { return open.back(); }
};
