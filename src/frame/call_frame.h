#pragma once

#include "zq_dox.h"

#include <functional>

// Runs one conversion and turns every way in which it can end, a fault included, into a result for the host.
ZQ_RESULT RunInFrame(const std::function<void()>& conversion) noexcept;
