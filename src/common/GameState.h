/*
 * Lists the states of a level session; CameraFollow counts idle time only in Playing.
 */
#pragma once

#include "platform/core/EnumNames.h"

namespace df {

enum class GameState { Menu = 0, Playing = 1, Dead = 2, Finish = 3, Waiting = 4 };

}  // namespace df

DF_ENUM_NAMES(df::GameState, Menu, Playing, Dead, Finish, Waiting);
