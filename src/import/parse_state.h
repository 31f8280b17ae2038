#pragma once

#include "xml/markup_copy.h"
#include "xml/xml_document.h"

#include <string>
#include <vector>

class CFImport;

namespace fltimp {

// The step whose part is being parsed.
enum class FI_PHASE : uint8_t {
    idle,
    contentTypes,
    packageRelationships,
    partRelationships,
    structure,  // the first pass over a story: sections and table skeletons
    content,    // the second
    styles,
    theme,
    settings,
    fontTable,
    coreProperties,
    extendedProperties,
    numbering,
};

using FI_HANDLER = void (CFImport::*)();
using FI_TEXT_HANDLER = void (CFImport::*)(std::u16string_view);

// What an element's handler has decided.
struct FI_HANDLER_FRAME {
    FI_HANDLER children = nullptr;  // none: they are skipped
    FI_HANDLER end = nullptr;
};

// One open element.
struct FI_ELEMENT_FRAME {
    XmlNode node;
    ns space;              // a Strict namespace stands here as its Transitional twin
    bool entered = false;  // its children are walked
    el name;
    uint32_t next = 0;   // the ordinal of the child that the walk reaches next
    FI_HANDLER handler;  // that of its siblings
    FI_HANDLER_FRAME decided;
};

struct FI_ATTR_CURSOR {
    size_t next = 0;
    ns writtenSpace = ns::none;  // without a prefix, the element's
    ns space = ns::none;         // the same, a Strict namespace as its Transitional twin
    at name = at::unknown;
    std::string_view value;
    WideningBuffer buffer;
};

struct FI_MC_STATE {
    std::vector<bool> branchTaken;  // for each open mc:AlternateContent
};

}  // namespace fltimp

struct CaptureState {
    size_t depth = 0;  // of the captured element; 0 when no capture runs
    MarkupText markup;
};

struct ParseState {
    fltimp::FI_PHASE phase = fltimp::FI_PHASE::idle;
    std::vector<fltimp::FI_ELEMENT_FRAME> open;
    fltimp::FI_ATTR_CURSOR attribute;
    fltimp::FI_MC_STATE mc;
    CaptureState capture;

    fltimp::FI_TEXT_HANDLER textSink = nullptr;
    size_t textSinkDepth = 0;             // of the element that set it
    std::u16string* collected = nullptr;  // where CollectText appends
    WideningBuffer text;
    XmlPageRelease* release = nullptr;  // for the last pass over a document, which gives back what it has read

    // The handlers set these; every parse starts with them cleared.
    bool rootAccepted = false;
    bool bodySeen = false;
    uint32_t paragraphOrdinal = 0;  // the element ordinal of the current w:p
};
