#pragma once

namespace fltexp {

struct FontState {};

}  // namespace fltexp
