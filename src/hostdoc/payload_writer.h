#pragma once

#include "frame/memory.h"

// What follows the head of an object. The bulk stays where it is until it is written, so that the payloads of a record
// can be measured before any memory is spent on them.
struct ObjectPayload {
    Bytes head;
    CSharedByteBuffer body;
    Bytes tail;

    // A length beyond 32 bits counts as exhausted memory.
    uint32_t Length() const;
    void AppendTo(Bytes& out) const;
};

// In percent. The import gives every object its final size, and never a scale.
constexpr uint16_t kUnscaled = 100;

// `imageHeader` is written in front of the image, as a part of its file.
ObjectPayload MakePicturePayload(std::string_view tag, ByteSpan imageHeader, CSharedByteBuffer image);

// Whether a payload can hold the link; its 8-bit form has a 16-bit signed length.
bool FitsLinkPayload(std::u16string_view link);
ObjectPayload MakeLinkPayload(std::u16string_view link);

// Of a chart or barcode.
ObjectPayload MakeOwnObjectPayload(ByteSpan customXml, ObjectPayload preview);

// The size is in twips.
ObjectPayload MakeWrappedOlePayload(CSharedByteBuffer storage, uint32_t number, int32_t width, int32_t height);
