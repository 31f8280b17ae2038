#pragma once

#include <cstddef>
#include <cstdint>

// What follows the head of an object. A text frame's payload is a nested block.

#pragma pack(push, 1)

// Followed, after `gap` bytes, by the image file. A link stands instead from kLinkOffset on: `linkBytes` bytes in the
// ANSI code page and two zero bytes, then HD_WIDE_LINK.
struct HD_PICTURE {
    static constexpr size_t kLinkOffset = 24;

    uint16_t reserved1 = 0;
    uint16_t version = 220;
    uint32_t size = 0;    // with this head
    uint16_t scaleX = 0;  // the object's
    uint8_t reserved2[6] = {};
    uint16_t linkBytes = 0;
    uint16_t gap = 0;
    char tag[6] = {};  // the image's type, such as "png"
};
static_assert(sizeof(HD_PICTURE) == 26 && offsetof(HD_PICTURE, linkBytes) == 16 && offsetof(HD_PICTURE, tag) == 20);

// Followed by the link in UTF-16, and by kTrailerSize zero bytes.
struct HD_WIDE_LINK {
    static constexpr uint32_t kPresent = 1;
    static constexpr size_t kTrailerSize = 12;

    uint32_t present = kPresent;
    uint32_t bytes = 0;  // with the NUL
    uint32_t reserved = 0;
};
static_assert(sizeof(HD_WIDE_LINK) == 12);

// Of a chart or barcode. Followed by its custom XML and by the picture payload of its preview.
struct HD_OWN_OBJECT {
    static constexpr uint32_t kVersion = 100;

    uint32_t version = kVersion;
    uint32_t headSize = 16;
    uint32_t xmlLength = 0;
    uint32_t reserved = 0;
};
static_assert(sizeof(HD_OWN_OBJECT) == 16);

// The host's serialised form of an embedded object. Followed by its compound file and by HD_OLE_EXTENT.
struct HD_WRAPPED_OLE {
    uint32_t length = 0;
    uint16_t newClassTag = 0xffff;
    uint16_t schema = 0;
    uint16_t classNameLength = 10;
    char className[10] = {'C', 'Z', 'q', 'o', 'b', 'j', 'I', 't', 'e', 'm'};
    uint8_t itemKind[4] = {0, 1, 0, 0};
    uint32_t number = 0;  // counts the objects of one import from 1
    uint8_t itemState[10] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    uint32_t storageLength = 0;
};
static_assert(sizeof(HD_WRAPPED_OLE) == 42 && offsetof(HD_WRAPPED_OLE, number) == 24);

// In pixels.
struct HD_OLE_EXTENT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};
static_assert(sizeof(HD_OLE_EXTENT) == 16);

#pragma pack(pop)
