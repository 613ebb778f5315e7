#include "MusicLibrary.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace df::soundgen {

namespace {
using W = Waveform;
using F = FilterMode;

// Instruments -------------------------------------------------------------------------------

Tone PulseLead(double duty, double gain) {
    return {.wave = W::Square,
            .duty = duty,
            .vibratoDepth = 0.18,
            .vibratoRate = 5.5,
            .vibratoDelay = 0.18,
            .envelope = {0.004, 0.12, 0.6, 0.09},
            .filter = F::LowPass,
            .cutoff = 5500.0,
            .gain = gain};
}

// Soft and woody, for the calm tunes.
Tone TriangleLead(double gain) {
    return {.wave = W::Triangle,
            .vibratoDepth = 0.2,
            .vibratoRate = 5.0,
            .vibratoDelay = 0.25,
            .envelope = {0.02, 0.2, 0.8, 0.15},
            .gain = gain};
}

// Breathy and mellow, like a tin whistle.
Tone FluteLead(double gain) {
    return {.wave = W::Square,
            .vibratoDepth = 0.25,
            .vibratoRate = 6.0,
            .vibratoDelay = 0.12,
            .envelope = {0.015, 0.1, 0.75, 0.08},
            .filter = F::LowPass,
            .cutoff = 2400.0,
            .gain = gain};
}

// Round and pure, two sines a hair apart, for the storyteller.
Tone OcarinaLead(double gain) {
    return {.wave = W::Sine,
            .vibratoDepth = 0.2,
            .vibratoRate = 5.0,
            .vibratoDelay = 0.3,
            .detune = 5.0,
            .envelope = {0.04, 0.2, 0.85, 0.2},
            .gain = gain};
}

// Reedy and nasal, with a wide slow vibrato.
Tone ReedLead(double gain) {
    return {.wave = W::Square,
            .duty = 0.16,
            .vibratoDepth = 0.35,
            .vibratoRate = 6.5,
            .vibratoDelay = 0.12,
            .envelope = {0.01, 0.15, 0.7, 0.12},
            .filter = F::LowPass,
            .cutoff = 4000.0,
            .gain = gain};
}

// Fat and edgy, for the fiery tunes.
Tone SawLead(double gain) {
    return {.wave = W::Saw,
            .vibratoDepth = 0.2,
            .vibratoRate = 6.0,
            .vibratoDelay = 0.15,
            .detune = 8.0,
            .envelope = {0.004, 0.15, 0.6, 0.08},
            .filter = F::LowPass,
            .cutoff = 3200.0,
            .resonance = 1.2,
            .gain = gain};
}

Tone TriangleBass(double gain) {
    return {.wave = W::Triangle, .envelope = {0.003, 0.1, 0.85, 0.05}, .gain = gain};
}

Tone PulseBass(double gain) {
    return {.wave = W::Square,
            .envelope = {0.003, 0.15, 0.6, 0.05},
            .filter = F::LowPass,
            .cutoff = 800.0,
            .resonance = 1.2,
            .gain = gain};
}

Tone SawBass(double gain) {
    return {.wave = W::Saw,
            .envelope = {0.003, 0.12, 0.6, 0.05},
            .filter = F::LowPass,
            .cutoff = 700.0,
            .resonance = 2.5,
            .gain = gain};
}

Tone Arp(double gain) {
    return {.wave = W::Square,
            .duty = 0.125,
            .arpStep = 0.04,
            .envelope = {0.002, 0.08, 0.5, 0.04},
            .filter = F::LowPass,
            .cutoff = 4000.0,
            .gain = gain};
}

Tone Stab(double duty, double gain) {
    return {.wave = W::Square,
            .duty = duty,
            .envelope = {0.002, 0.09, 0.0, 0.03},
            .filter = F::LowPass,
            .cutoff = 3000.0,
            .gain = gain};
}

Tone Pad(double cutoff, double gain) {
    return {.wave = W::Saw,
            .detune = 12.0,
            .envelope = {0.25, 0.4, 0.7, 0.5},
            .filter = F::LowPass,
            .cutoff = cutoff,
            .gain = gain};
}

Tone Pluck(double gain) {
    return {.wave = W::Triangle, .envelope = {0.002, 0.35, 0.0, 0.1}, .gain = gain};
}

Tone Kit(double gain, double pan = 0.0) {
    return {.gain = gain, .pan = pan};
}

Part Melody(std::string name, Tone voice, double hold,
            std::map<std::string, std::string> patterns) {
    return {.name = std::move(name),
            .kind = PartKind::Melody,
            .voice = std::move(voice),
            .hold = hold,
            .patterns = std::move(patterns)};
}

Part Figure(std::string name, Tone voice, int octave, double hold,
            std::map<std::string, std::string> patterns) {
    return {.name = std::move(name),
            .kind = PartKind::Figure,
            .voice = std::move(voice),
            .octave = octave,
            .hold = hold,
            .patterns = std::move(patterns)};
}

Part Drums(std::string name, Tone voice, std::map<std::string, std::string> patterns) {
    return {.name = std::move(name),
            .kind = PartKind::Drums,
            .voice = std::move(voice),
            .patterns = std::move(patterns)};
}

// The same pattern in each of these sections.
std::map<std::string, std::string> InEach(std::initializer_list<const char*> sections,
                                          const std::string& pattern) {
    std::map<std::string, std::string> patterns;
    for (const char* section : sections) {
        patterns[section] = pattern;
    }
    return patterns;
}

Tone Panned(Tone tone, double pan) {
    tone.pan = pan;
    return tone;
}

// Tunes -------------------------------------------------------------------------------------

// Bright and welcoming: C major, a singing pulse over a bouncing bass.
Song Menu() {
    const std::string beat =
        "k...s...k.k.s... | k...s...k.k.s... | k...s...k.k.s... | k...s...k.k.s.s.";
    return {
        .name = "menu",
        .bpm = 124.0,
        .echoSteps = 3.0,
        .echoFeedback = 0.3,
        .echoMix = 0.18,
        .sections = {{"A", "C:16 | Am:16 | F:16 | G:16"},
                     {"B", "F:16 | G:16 | Em:16 | Am:16"},
                     {"C", "F:16 | G:16 | Am:16 | G:16"}},
        .order = {"A", "B", "A", "C"},
        .parts =
            {
                Melody("lead", PulseLead(0.25, 0.5), 0.9,
                       {{"A",
                         "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4 | A5:2 C6:2 E6:4 D6:2 C6:2 A5:4 | "
                         "F5:2 A5:2 C6:2 F6:2 E6:2 C6:2 A5:2 C6:2 | B5:4 D6:4 G5:6 .:2"},
                        {"B",
                         "A5:3 G5:1 F5:2 A5:2 C6:4 A5:4 | B5:3 A5:1 G5:2 B5:2 D6:4 B5:4 | "
                         "G5:2 B5:2 E6:4 D6:2 B5:2 G5:2 E5:2 | A5:8 C6:4 E6:4"},
                        {"C",
                         "C6:2 A5:2 F5:2 A5:2 C6:2 F6:2 E6:2 D6:2 | "
                         "D6:2 B5:2 G5:2 B5:2 D6:2 G6:2 F6:2 D6:2 | E6:4 C6:4 A5:4 E6:4 | "
                         "D6:6 B5:2 G5:4 .:4"}}),
                Figure("bass", TriangleBass(0.8), 2, 0.85,
                       InEach({"A", "B", "C"}, "r:2 r+:2 5:2 r+:2 r:2 r+:2 5:2 r+:2")),
                Figure("arp", Panned(Stab(0.125, 0.4), 0.4), 4, 0.8,
                       InEach({"A", "B", "C"}, "r:2 3:2 5:2 3:2 r+:2 5:2 3:2 5:2")),
                Drums("kit", Kit(0.8),
                      {{"A", beat},
                       {"B", beat},
                       {"C",
                        "k...s...k.k.s... | k...s...k.k.s... | "
                        "k...s...k.k.s... | k...s...k.s.sSsS"}}),
                Drums(
                    "hats", Kit(0.8, 0.25),
                    {{"A",
                      "c.h.h.h.h.h.h.h. | h.h.h.h.h.h.h.h. | h.h.h.h.h.h.h.h. | h.h.h.h.h.h.h.o."},
                     {"B", "h.h.h.h.h.h.h.h."},
                     {"C", "h.h.h.h.h.h.h.h."}}),
            },
    };
}

// Eager and bouncy: F major, a syncopated bass and a running arpeggio.
Song WorldChooser() {
    const std::string beat =
        "k...s..kk...s... | k...s..kk...s... | k...s..kk...s... | k...s..kk.s.s.ss";
    const std::string bass = "r:2 .:1 r:1 5-:2 r:2 r:2 .:1 r:1 5-:2 r:2";
    return {
        .name = "world_chooser",
        .bpm = 132.0,
        .echoSteps = 2.0,
        .echoFeedback = 0.25,
        .echoMix = 0.15,
        .sections = {{"A", "F:8 C:8 | Dm:8 Bb:8 | F:8 C:8 | Bb:8 C:8"},
                     {"B", "Bb:16 | C:16 | Am:8 Dm:8 | Gm:8 C7:8"}},
        .order = {"A", "B", "A", "B"},
        .parts =
            {
                Melody("lead", PulseLead(0.5, 0.42), 0.85,
                       {{"A",
                         "F5:2 A5:2 C6:3 A5:1 G5:2 E5:2 C5:4 | D5:2 F5:2 A5:3 F5:1 Bb5:2 A5:2 F5:2 "
                         "D5:2 | "
                         "C6:2 A5:2 F5:2 A5:2 G5:2 C6:2 E6:4 | D6:3 C6:1 Bb5:2 A5:2 G5:6 .:2"},
                        {"B",
                         "D6:4 F6:2 D6:2 Bb5:4 F5:4 | E6:4 G6:2 E6:2 C6:4 G5:4 | "
                         "C6:2 E6:2 A5:4 D6:2 F6:2 A6:4 | G6:3 F6:1 D6:2 Bb5:2 C6:2 Bb5:2 A5:2 "
                         "G5:2"}}),
                Figure("bass", PulseBass(0.55), 2, 0.8, InEach({"A", "B"}, bass)),
                Figure("arp", Panned(Arp(0.3), -0.35), 4, 0.95, InEach({"A", "B"}, "a:8 a:8")),
                Drums("kit", Kit(0.8), InEach({"A", "B"}, beat)),
                Drums("hats", Kit(0.75, 0.3), InEach({"A", "B"}, "h.h.o.h.h.h.o.h.")),
            },
    };
}

// Strolling across the map: G major, swung, a woody lead over oom-pah chords.
Song Map() {
    return {
        .name = "map",
        .bpm = 100.0,
        .swing = 0.18,
        .echoSteps = 3.0,
        .echoFeedback = 0.25,
        .echoMix = 0.15,
        .sections = {{"A", "G:16 | Em:16 | C:16 | D:16"},
                     {"B", "C:16 | D:16 | Bm:8 Em:8 | Am:8 D:8"}},
        .order = {"A", "B", "A"},
        .parts =
            {
                Melody(
                    "lead", TriangleLead(0.6), 0.9,
                    {{"A",
                      "D5:4 G5:2 A5:2 B5:4 A5:2 G5:2 | E5:2 G5:2 B5:4 A5:2 G5:2 E5:4 | "
                      "C5:2 E5:2 G5:2 C6:2 B5:2 G5:2 E5:2 G5:2 | A5:6 F#5:2 D5:8"},
                     {"B",
                      "E5:2 G5:2 C6:4 C6:2 B5:2 A5:2 G5:2 | F#5:2 A5:2 D6:4 D6:2 C6:2 B5:2 A5:2 | "
                      "B5:4 D6:4 E6:4 B5:4 | C6:4 A5:4 F#5:4 A5:4"}}),
                Figure("bass", TriangleBass(0.75), 2, 0.9, InEach({"A", "B"}, "r:4 5:4 r+:4 5:4")),
                Figure("chords", Panned(Stab(0.25, 0.4), -0.3), 4, 0.9,
                       InEach({"A", "B"}, ".:2 c:2 .:2 c:2 .:2 c:2 .:2 c:2")),
                Drums("kit", Kit(0.75), {{"A", "k...s...k...s..."}, {"B", "k...s...k.k.s..."}}),
                Drums("shaker", Kit(1.0, 0.3),
                      {{"A", "..b...b...b...b."}, {"B", "..b...b...b.b.b."}}),
            },
    };
}

// Out in the woods: D major jig in 6/8, a flute-like pulse and a skipping bass.
Song Forest() {
    return {
        .name = "forest",
        .bpm = 100.0,
        .stepsPerBeat = 6,
        .stepsPerBar = 12,
        .echoSteps = 3.0,
        .echoFeedback = 0.3,
        .echoMix = 0.16,
        .sections = {{"A", "D:12 | G:12 | D:12 | A:12 | D:12 | G:12 | A:12 | D:12"},
                     {"B", "Bm:12 | G:12 | D:12 | A:12 | Bm:12 | G:12 | Em:12 | A:12"}},
        .order = {"A", "B", "A"},
        .parts =
            {
                Melody("lead", FluteLead(0.5), 0.9,
                       {{"A",
                         "F#5:4 A5:2 D6:4 A5:2 | B5:4 G5:2 D5:4 G5:2 | A5:2 F#5:2 A5:2 D6:2 C#6:2 "
                         "B5:2 | "
                         "C#6:4 B5:2 A5:6 | F#5:4 A5:2 D6:4 F#6:2 | G6:4 F#6:2 E6:2 D6:2 B5:2 | "
                         "A5:2 B5:2 C#6:2 E6:4 C#6:2 | D6:6 A5:2 B5:2 C#6:2"},
                        {"B",
                         "D6:4 C#6:2 B5:4 F#5:2 | G5:4 B5:2 D6:4 B5:2 | A5:4 F#5:2 D5:4 F#5:2 | "
                         "E5:4 A5:2 C#6:6 | B5:2 C#6:2 D6:2 F#6:4 D6:2 | G6:4 F#6:2 E6:4 D6:2 | "
                         "E6:2 D6:2 B5:2 G5:4 B5:2 | C#6:4 E6:2 A5:6"}}),
                Figure("bass", TriangleBass(0.8), 2, 0.85, InEach({"A", "B"}, "r:4 5:2 r+:4 5:2")),
                Figure("chords", Panned(Stab(0.25, 0.38), 0.35), 4, 0.8,
                       InEach({"A", "B"}, ".:2 3:2 5:2 .:2 3:2 5:2")),
                Drums("kit", Kit(0.8), InEach({"A", "B"}, "k.....s...k.")),
                Drums("shaker", Kit(0.8, -0.3), InEach({"A", "B"}, "B.b.b.B.b.b.")),
            },
    };
}

// Sand and heat: E Phrygian dominant, a reedy snake-charmer line over a drone and a darbuka
// beat.
Song Desert() {
    const std::string bass = "r:3 r:3 5:2 r:4 5-:4";
    const std::string plucks = "c:2 .:1 c:1 .:2 c:2 .:2 c:2 .:2 c:2";
    return {
        .name = "desert",
        .bpm = 108.0,
        .echoSteps = 3.0,
        .echoFeedback = 0.35,
        .echoMix = 0.2,
        .sections = {{"A", "E:16 | F:16 | G:8 F:8 | E:16"}, {"B", "Am:16 | G:16 | F:16 | E:16"}},
        .order = {"A", "B", "A"},
        .parts =
            {
                Melody(
                    "lead", ReedLead(0.45), 0.92,
                    {{"A",
                      "E5:2 F5:2 G#5:4 F5:2 E5:2 .:2 B4:2 | F5:2 G#5:2 A5:4 G#5:2 F5:2 E5:4 | "
                      "B5:4 A5:2 B5:2 C6:4 A5:4 | G#5:3 F5:1 E5:12"},
                     {"B",
                      "A5:2 C6:2 E6:4 D6:2 C6:2 B5:2 A5:2 | B5:2 D6:2 G6:4 F6:2 E6:2 D6:2 B5:2 | "
                      "C6:2 A5:2 F5:2 A5:2 C6:4 B5:2 A5:2 | G#5:2 A5:2 G#5:2 F5:2 E5:8"}}),
                Melody("drone", Pad(900.0, 0.18), 1.0, InEach({"A", "B"}, "E3:16")),
                Figure("bass", TriangleBass(0.8), 2, 0.85, InEach({"A", "B"}, bass)),
                Figure("plucks", Panned(Stab(0.5, 0.35), -0.35), 4, 0.8,
                       InEach({"A", "B"}, plucks)),
                Drums("darbuka", Kit(0.7), {{"A", "K.m...m.k...m..."}, {"B", "K.m...m.k...m.mm"}}),
                Drums("tambourine", Kit(0.8, 0.35), InEach({"A", "B"}, "B.b.b.b.B.b.b.b.")),
            },
    };
}

// Lava fields: D minor at a gallop, a saw lead and a growling bass under dark pads.
Song Lava() {
    const std::string beat =
        "k...s..kk...s... | k...s..kk...s... | k...s..kk...s... | k...s..kk...s...";
    const std::string bass = "r:2 r:2 r+:2 r:2 r:2 r+:2 r:2 r+:2";
    const std::string hats = "h.hhh.hhh.hhh.hh";
    return {
        .name = "lava",
        .bpm = 148.0,
        .echoSteps = 3.0,
        .echoFeedback = 0.2,
        .echoMix = 0.12,
        .sections = {{"A", "Dm:16 | Bb:16 | C:16 | A:16"},
                     {"B", "Gm:16 | Dm:16 | Bb:8 C:8 | A:16"},
                     {"C", "Dm:8 C:8 | Bb:8 A:8 | Dm:8 C:8 | Bb:8 A:8"}},
        .order = {"A", "B", "A", "C"},
        .parts =
            {
                Melody("lead", SawLead(0.7), 0.88,
                       {{"A",
                         "D5:2 .:1 D5:1 F5:2 A5:2 D6:4 C6:2 A5:2 | Bb5:4 A5:2 F5:2 D5:4 F5:4 | "
                         "E5:2 .:1 E5:1 G5:2 C6:2 E6:4 D6:2 C6:2 | C#6:6 A5:2 E5:4 C#5:4"},
                        {"B",
                         "G5:4 Bb5:4 D6:4 G6:4 | F6:4 E6:2 D6:2 A5:8 | "
                         "Bb5:2 D6:2 F6:4 E6:2 G6:2 C6:4 | C#6:4 E6:4 A6:8"},
                        {"C",
                         "A5:2 F5:2 D5:2 F5:2 G5:2 E5:2 C5:2 E5:2 | F5:2 D5:2 Bb4:2 D5:2 E5:2 "
                         "C#5:2 A4:2 C#5:2 | "
                         "D6:2 A5:2 F5:2 A5:2 E6:2 C6:2 G5:2 C6:2 | F6:2 D6:2 Bb5:2 D6:2 E6:4 "
                         "C#6:4"}}),
                Figure("bass", SawBass(0.45), 2, 0.75, InEach({"A", "B", "C"}, bass)),
                Figure("pad", Pad(1100.0, 0.3), 3, 0.95, InEach({"A", "B", "C"}, "c:8 c:8")),
                Drums("kit", Kit(0.7),
                      {{"A", beat},
                       {"B", beat},
                       {"C",
                        "k...s..kk...s... | k...s..kk...s... | "
                        "k...s..kk...s... | k...s..kk.s.sSsS"}}),
                Drums(
                    "hats", Kit(0.5, 0.3),
                    {{"A",
                      "c.hhh.hhh.hhh.hh | h.hhh.hhh.hhh.hh | h.hhh.hhh.hhh.hh | h.hhh.hhh.hhh.hh"},
                     {"B", hats},
                     {"C", hats}}),
            },
    };
}

// The boss: E minor, fast and relentless, a sixteenth-note saw ostinato with stabs on the
// off-beats and a Phrygian turn for menace.
Song Boss() {
    const std::string bass = "r:1 r:1 r+:1 r:1 5:1 r:1 r+:1 r:1 r:1 r:1 r+:1 r:1 5:1 r:1 r+:1 r:1";
    const std::string stabs = ".:2 c:2 .:2 c:2 .:2 c:2 .:2 c:2";
    const std::string beat = "k.k.s..kk.k.s.k.";
    return {
        .name = "boss",
        .bpm = 172.0,
        .echoSteps = 3.0,
        .echoFeedback = 0.15,
        .echoMix = 0.1,
        .sections = {{"A", "Em:16 | C:16 | D:16 | B:16"},
                     {"B", "Em:8 F:8 | Em:8 F:8 | C:8 D:8 | B:16"},
                     {"C", "Am:16 | Em:16 | C:8 D:8 | B7:16"}},
        .order = {"A", "B", "A", "C"},
        .parts =
            {
                Melody("lead", PulseLead(0.25, 0.42), 0.85,
                       {{"A",
                         "E5:3 B5:3 E6:2 D6:2 B5:2 G5:4 | C6:3 G5:3 E5:2 G5:2 C6:2 E6:4 | "
                         "D6:3 A5:3 F#5:2 A5:2 D6:2 F#6:4 | D#6:4 F#6:4 B6:4 A6:2 F#6:2"},
                        {"B",
                         "E6:2 D#6:2 E6:2 G6:2 F6:4 E6:2 C6:2 | B5:2 A#5:2 B5:2 E6:2 A5:4 F5:4 | "
                         "G5:2 C6:2 E6:4 F#6:2 D6:2 A5:4 | B5:2 D#6:2 F#6:2 B6:2 A6:2 F#6:2 D#6:2 "
                         "B5:2"},
                        {"C",
                         "A5:4 C6:4 E6:6 D6:2 | B5:4 G5:4 E5:8 | "
                         "C6:2 E6:2 G6:4 A6:2 F#6:2 D6:4 | D#6:4 F#6:4 A6:4 B6:4"}}),
                Figure("bass", SawBass(0.45), 2, 0.7, InEach({"A", "B", "C"}, bass)),
                Figure("stabs", Panned(Stab(0.5, 0.35), -0.35), 4, 0.8,
                       InEach({"A", "B", "C"}, stabs)),
                Drums("kit", Kit(0.8),
                      {{"A", beat},
                       {"B", beat},
                       {"C",
                        "k.k.s..kk.k.s.k. | k.k.s..kk.k.s.k. | k.k.s..kk.k.s.k. | "
                        "k.k.s..kk.s.SSSS"}}),
                Drums(
                    "hats", Kit(0.6, 0.3),
                    {{"A",
                      "c.h.h.h.h.h.h.o. | h.h.h.h.h.h.h.o. | h.h.h.h.h.h.h.o. | h.h.h.h.h.h.h.o."},
                     {"B", "h.h.h.h.h.h.h.o."},
                     {"C",
                      "c.h.h.h.h.h.h.o. | h.h.h.h.h.h.h.o. | h.h.h.h.h.h.h.o. | "
                      "h.h.h.h.h.h.h.o."}}),
            },
    };
}

// Once upon a time: A minor, slow and tender, a soft lead over plucked broken chords.
Song Story() {
    const std::string plucks = "r:2 5:2 r+:2 3+:2 5+:2 3+:2 r+:2 5:2";
    return {
        .name = "story",
        .bpm = 80.0,
        .echoSteps = 3.0,
        .echoFeedback = 0.4,
        .echoMix = 0.28,
        .sections = {{"A", "Am:16 | F:16 | C:16 | G:16"},
                     {"B", "Dm:16 | Am:16 | F:8 G:8 | Am:8 E:8"}},
        .order = {"A", "B"},
        .parts =
            {
                Melody("lead", OcarinaLead(0.6), 0.95,
                       {{"A",
                         "E5:4 A5:4 C6:4 B5:2 A5:2 | C6:6 A5:2 F5:8 | G5:4 C6:4 E6:4 D6:2 C6:2 | "
                         "D6:6 B5:2 G5:8"},
                        {"B",
                         "F5:4 A5:4 D6:4 C6:2 A5:2 | C6:6 B5:2 A5:4 E5:4 | A5:4 C6:4 B5:4 D6:4 | "
                         "C6:4 E6:4 B5:4 G#5:4"}}),
                Figure("plucks", Panned(Pluck(0.4), 0.3), 3, 0.9, InEach({"A", "B"}, plucks)),
                Figure("pad", Panned(Pad(1200.0, 0.18), -0.3), 3, 0.98,
                       InEach({"A", "B"}, "c:8 c:8")),
                Figure("bass", TriangleBass(0.7), 2, 0.95, InEach({"A", "B"}, "r:8 5-:4 r:4")),
                Drums("kit", Kit(0.4), {{"A", "k.......s......."}, {"B", "k.......s.....k."}}),
                Drums("shaker", Kit(0.7, 0.3), InEach({"A", "B"}, "..b...b...b...b.")),
            },
    };
}

// The level's done: a short fanfare that ends on a held chord.
Song Finish() {
    return {
        .name = "finish",
        .bpm = 150.0,
        .loops = false,
        .echoSteps = 3.0,
        .echoFeedback = 0.3,
        .echoMix = 0.18,
        .sections = {{"J", "C:16 | F:8 G:8 | C:16"}},
        .order = {"J"},
        .parts =
            {
                Melody(
                    "lead", PulseLead(0.25, 0.5), 0.92,
                    {{"J",
                      "C5:2 E5:2 G5:2 C6:4 G5:2 C6:2 E6:2 | A5:2 C6:2 F6:4 G5:2 B5:2 D6:2 F6:2 | "
                      "E6:12 .:4"}}),
                Figure("bass", TriangleBass(0.8), 2, 0.9,
                       {{"J", "r:4 5:4 r:4 5:4 | r:4 5:4 r:4 5:4 | r:12 .:4"}}),
                Figure("arp", Panned(Arp(0.3), 0.35), 4, 0.95,
                       {{"J", "a:16 | a:8 a:8 | c:12 .:4"}}),
                Drums("kit", Kit(0.8),
                      {{"J", "k...s...k...s... | k...s...s.s.SsSs | K..............."}}),
                Drums("hats", Kit(0.7, 0.25),
                      {{"J", "h.h.h.h.h.h.h.h. | h.h.h.h.h.h.h.h. | c..............."}}),
            },
    };
}
}  // namespace

std::vector<Song> MusicLibrary::All() {
    return {Menu(), WorldChooser(), Map(), Forest(), Desert(), Lava(), Boss(), Story(), Finish()};
}

}  // namespace df::soundgen
