#pragma once

#include "frame/sorted_table.h"
#include "hostdoc/field_types.h"

#include <string>
#include <vector>

ZQ_WORD_TABLE(FormTextType, calculated, currentDate, currentTime, date, number, regular);

// The properties of a text input, check box or drop-down list.
//
// In the block they follow the keyword in the payload of a field mark, as a description: one NUL-terminated string for
// each property, which reads like its element of w:ffData without the angle brackets (w:name w:val="Total").
class CFormFieldData {
public:
    // A drop-down list has at most 25 entries, so the first index beyond them stands for no result.
    static constexpr int32_t kNoResult = 25;

    struct Hint {
        std::u16string text;
        bool namesAutoText = false;

        bool operator==(const Hint&) const = default;
    };

    // Never fails: what cannot be read is left at its default.
    static CFormFieldData ParseDescription(FieldType type, std::u16string_view description);
    // Without the empty string that ends a payload.
    std::u16string Description(FieldType type) const;

    bool operator==(const CFormFieldData&) const = default;

    std::u16string name;
    bool enabled = true;
    bool calcOnExit = false;
    std::u16string entryMacro;
    std::u16string exitMacro;
    Hint help;
    Hint status;

    FormTextType textType = FormTextType::regular;
    std::u16string defaultText;
    std::u16string format;
    int32_t maxLength = 0;  // 0 when there is no limit

    // 1 or 0 for a check box, the index of an entry for a drop-down list.
    int32_t defaultValue = 0;
    int32_t result = kNoResult;

    bool sizeAuto = true;
    int32_t size = 0;  // of a check box, in half-points
    std::vector<std::u16string> listEntries;
};
