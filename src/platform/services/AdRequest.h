#pragma once

namespace df {

// What a load asks for. The game sends a default request: no targeting.
struct AdRequest {};

}  // namespace df
