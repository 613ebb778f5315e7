#pragma once

#include "platform/core/EnumNames.h"

namespace df {

// The kind of hit an enemy takes; the detailed damage entry of enemies reads it.
enum class BulletFeature : int { Normal = 0, Explosion = 1, Shocking = 2 };

}  // namespace df

DF_ENUM_NAMES(df::BulletFeature, Normal, Explosion, Shocking);
