#pragma once

#include "export/content/controls.h"
#include "frame/string_map.h"

namespace fltexp {

// The markup comes back from the host, and is not trusted. Nothing unless it is a w:sdt with a w:sdtPr or w:sdtEndPr.
// A run style is kept only where it names one of the character styles that the package defines.
std::optional<FE_SDT_PROGRAM> CompileContentControl(std::u16string_view markup, const WideStringSet& characterStyles);

// Gives the element that it has added.
CXmlElementWriter ReplaySdtProgram(const FE_SDT_PROGRAM& program, CXmlElementWriter parent);

}  // namespace fltexp
