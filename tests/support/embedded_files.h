#pragma once

#include "frame/bytes.h"
#include "platform/compound_file.h"

#include <map>
#include <string>

// Small files of the kinds that a package embeds.

// The streams lie in the root storage.
Bytes MakeCompoundFile(const std::map<std::u16string, std::string>& streams = {{u"Contents", "data"}},
                       platform::ClassId classId = {});

enum class PngColorType : uint8_t { gray = 0, rgb = 2, palette = 3, grayAlpha = 4, rgbAlpha = 6 };

struct PngImage {
    uint32_t width = 1;
    uint32_t height = 1;
    uint8_t depth = 8;
    PngColorType colorType = PngColorType::rgb;
    Bytes rows;  // each after its filter byte; when empty, black rows of 8-bit RGB
    std::map<std::string, Bytes> chunks;
    bool interlaced = false;
};

Bytes MakePng(const PngImage& image = {});
