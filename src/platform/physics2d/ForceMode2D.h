#pragma once

#include "platform/core/EnumNames.h"

namespace df {

// Force: spread over the next physics step. Impulse: an immediate change of momentum.
enum class ForceMode2D { Force, Impulse };

}  // namespace df

DF_ENUM_NAMES(df::ForceMode2D, Force, Impulse);
