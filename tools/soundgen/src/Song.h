#pragma once

#include <map>
#include <string>
#include <vector>

#include "Tone.h"

namespace df::soundgen {

// A stretch of a tune; its chord line sets how long it is.
struct Section {
    std::string name = {};
    std::string chords = {};  // e.g. "C:16 | Am:8 G:8"
    // Semitones every note and chord of the section is shifted by, so a tune can come back
    // in a higher key without being written out again. Drums stay put.
    int transpose = 0;
};

enum class PartKind {
    Melody,  // words are notes: "E5:2 G5:2 | C6:4"
    Figure,  // words are chord tones played over the section's chords, see below
    Drums,   // one DrumKit letter per step, upper case for an accent
};

// Figure words: r, 3, 5, 7 for the chord's root, third, fifth and seventh (the octave when the
// chord has none), each with '+' or '-' per octave up or down; 'a' for the whole chord as a
// fast arpeggio, 'c' for the whole chord at once, '.' for a rest.
struct Part {
    std::string name = {};
    PartKind kind = PartKind::Melody;
    Tone voice = {};    // the instrument: everything but pitch, length and start
    int octave = 4;     // figures: the octave the chord roots sit in
    double hold = 0.9;  // share of its steps a note is held before its release
    std::map<std::string, std::string> patterns = {};  // by section; a shorter pattern repeats
};

struct Song {
    std::string name = {};
    double bpm = 120.0;
    int stepsPerBeat = 4;
    int stepsPerBar = 16;
    double swing = 0.0;  // share of a step that every second step comes late
    int channels = 2;
    bool loops = true;
    // The shortest the tune may be: the longer a screen is heard, the longer its loop.
    double minSeconds = 0.0;
    double echoSteps = 3.0;
    double echoFeedback = 0.3;
    double echoMix = 0.0;  // zero: dry
    std::vector<Section> sections = {};
    std::vector<std::string> order = {};
    std::vector<Part> parts = {};
};

}  // namespace df::soundgen
