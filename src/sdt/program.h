#pragma once

#include "xml/element_writer.h"

#include <optional>

namespace fltexp {

struct FE_SDT_ATTRIBUTE {
    ns space;
    at name;
    std::u16string value;
};

// What is left of a control's stored markup, or of one element in it, when it has passed the filters.
struct FE_SDT_PROGRAM {
    ns space = ns::w;
    el name = el::sdt;
    std::vector<FE_SDT_ATTRIBUTE> attributes;
    std::vector<FE_SDT_PROGRAM> children;  // no deeper than the filters reach
};

// The markup comes back from the host, and is not trusted. Nothing unless it is a w:sdt with a w:sdtPr or w:sdtEndPr.
std::optional<FE_SDT_PROGRAM> CompileContentControl(std::u16string_view markup);

// Gives the element that it has added.
CXmlElementWriter ReplaySdtProgram(const FE_SDT_PROGRAM& program, CXmlElementWriter parent);

}  // namespace fltexp
