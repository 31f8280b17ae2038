#pragma once

#include "frame/bytes.h"
#include "package/part_types.h"

#include <string_view>

// What kind of image a part holds, where its content type does not say it plainly.

// A name that some producers give an image type (such as "image/jpg"), or an image type in other letter case; gives
// `unknown` for any other text.
ContentType FindImageTypeAlias(std::u16string_view text);

// The kind of image whose signature the bytes begin with, of those a document block can hold; `unknown` for none.
ContentType ImageTypeOfBytes(ByteSpan image);
