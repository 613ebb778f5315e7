#pragma once

#include <vector>

#include "Song.h"

namespace df::soundgen {

// Every tune of the game. Each loop is a few sections of melody, bass and drums over a chord
// line, in its own key, tempo and instruments so no two screens sound alike.
class MusicLibrary {
  public:
    static std::vector<Song> All();
};

}  // namespace df::soundgen
