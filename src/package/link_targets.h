#pragma once

#include "package/uri.h"

#include <string>
#include <string_view>

// The host keeps link targets absolute, and local ones as paths with backslashes. A package keeps them relative to the
// document where it can.

struct LinkOptions {
    UriReading reading;
    bool decodesEscapes;
};

constexpr LinkOptions kHyperlinkOptions{UriReading::reference, true};
// A web address keeps its query: the server may answer with another picture without it.
constexpr LinkOptions kLinkedPictureOptions{UriReading::reference, false};  // linked objects too

// Where an imported document lies.
class DocumentLocation {
public:
    DocumentLocation() = default;
    // The document's folder is the first usable one of `documentLocation`, `hyperlinkBase` and the folder of the file
    // `furtherLocation`. A usable `location` is a folder into which every absolute target is moved.
    DocumentLocation(std::u16string_view location, std::u16string_view documentLocation,
                     std::u16string_view furtherLocation, std::u16string_view hyperlinkBase);

    // The document's folder as the host is told it; empty when there is none.
    std::u16string HostForm() const;

    // The target made absolute; empty when it is unusable.
    std::u16string Resolve(std::u16string_view target, LinkOptions options) const;
    // Whether Resolve gives the target as it stands, as it does for most links.
    bool KeepsAsWritten(std::u16string_view target, LinkOptions options) const;

private:
    URI_PARTS linkFolder_;
    URI_PARTS folder_;
};

// Where an exported document lies.
class DocumentPath {
public:
    DocumentPath() = default;
    explicit DocumentPath(std::u16string_view path);

    // The folder as the package's hyperlink base; empty when the path is unusable.
    std::u16string LocalForm() const;

    // The target relative to the document when both lie on one drive, server or site; empty when it is unusable.
    std::u16string MakeRelative(std::u16string_view target) const;

private:
    URI_PARTS folder_;
};
