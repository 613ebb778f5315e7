#pragma once

#include <string>

#include "Clip.h"
#include "Song.h"

namespace df::soundgen {

// Plays a Song into a clip. A looping song comes out exactly as long as its steps, with the
// notes and echoes that ring past the end folded back onto the start, so it repeats without
// a seam. A mistake in the song throws, naming `label`, the part, the section and the bar.
class Sequencer {
  public:
    static Clip Render(const Song& song, const std::string& label);
    static double StepSeconds(const Song& song);
    static int TotalSteps(const Song& song, const std::string& label);
};

}  // namespace df::soundgen
