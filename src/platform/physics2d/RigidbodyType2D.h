#pragma once

#include "platform/core/EnumNames.h"

namespace df {

// Dynamic bodies are simulated; kinematic ones move only by their velocity or their transform
// and push dynamic ones; static ones never move on their own.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

}  // namespace df

DF_ENUM_NAMES(df::RigidbodyType2D, Dynamic, Kinematic, Static);
