#pragma once

namespace fltexp {

struct TableState {};

}  // namespace fltexp
