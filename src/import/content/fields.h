#pragma once

#include "hostdoc/field_types.h"

struct FieldState {};
