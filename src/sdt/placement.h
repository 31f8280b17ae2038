#pragma once

namespace fltexp {

struct SdtState {};

}  // namespace fltexp
