#pragma once

struct DrawingState {};
