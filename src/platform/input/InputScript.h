#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace df {

// The text form of input, shared by --input and --record. One event a line:
//   <frame> press|release <key name>
//   <frame> click|down|up|move <x> <y> [pointer id]
// in canvas units; the pointer id defaults to 0 (the mouse), a click is a down and an up in
// the same frame, '#' starts a comment, blank lines are skipped. Frame N is the engine's Nth
// frame; frame 0 means "at the first frame". A line "seed <N>" names the random seed the
// recorded run had, so that its replay meets the same chances.
class InputScript {
  public:
    // Pointer ids a script may use: the mouse and this many fingers.
    static constexpr int kMaxPointerId = 20;

    // Appends the file's events, in frame order, to `out`. False, with one
    // "file: line N: problem" entry per bad line, when any line is wrong; `out` is then left
    // as it was.
    static bool Load(const std::string& path, std::vector<InputEvent>& out,
                     std::vector<std::string>& errors);
    static bool Parse(std::string_view text, const std::string& fileName,
                      std::vector<InputEvent>& out, std::vector<std::string>& errors);
    // The seed a script names, if it names one and can be read.
    static std::optional<unsigned> ReadSeed(const std::string& path);
    // The line that reads back as `event` (no newline).
    static std::string Format(const InputEvent& event);
};

}  // namespace df
