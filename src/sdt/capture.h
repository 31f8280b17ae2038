#pragma once

// Where a w:sdt stands.
enum class SdtLevel { cell, run, block, row };

struct SdtCaptureState {};
