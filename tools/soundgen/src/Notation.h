#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace df::soundgen {

// The text the tunes are written in. A timed line is words `SYMBOL[:STEPS]` (one step when the
// length is left out), `-[:STEPS]` to hold the previous word longer, and `|` between bars;
// a bar must hold exactly its number of steps. A hit line has one character per step.
// Mistakes throw, naming the place: "music/menu, part lead, section A, bar 3: ...".
class Notation {
  public:
    struct Word {
        std::string symbol;
        int step = 0;  // where it starts, in steps from the start of the line
        int steps = 1;
    };
    struct Line {
        std::vector<Word> words;
        int steps = 0;
    };
    struct Chord {
        int root = 0;  // pitch class, C = 0
        std::vector<int> intervals;
    };

    // A stepsPerBar of zero skips the bar checks, for one-off phrases.
    static Line ParseTimed(std::string_view text, int stepsPerBar, const std::string& where);
    // One symbol per step, bar lines and spaces ignored but bars still checked.
    static std::string ParseHits(std::string_view text, int stepsPerBar, const std::string& where);

    // "C4" is MIDI note 60; sharps with '#', flats with 'b'.
    static std::optional<int> ParsePitch(std::string_view name);
    // "A", "Am", "G7", "Cmaj7", "Bdim", "Dsus4" ...
    static std::optional<Chord> ParseChord(std::string_view name);
    static double Frequency(int midiNote);
    static double Frequency(std::string_view name);  // throws on a bad name
};

}  // namespace df::soundgen
