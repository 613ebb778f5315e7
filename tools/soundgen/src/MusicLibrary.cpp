/*
 * Builds the game's tunes as plain data and hands them out as a list of Song values. Small
 * builders make a Tone per instrument, wrappers join a Tone and its patterns into a Part, and one
 * function per tune gathers parts, chords, tempo, echo and section order into a Song. Section
 * names tie it together: a name in the order picks an entry in the sections, and the same name
 * keys each part's patterns. No sound is made here and no state is kept between calls, so the work
 * lies in keeping names and step counts in agreement. A bar is 16 steps in each tune but the 6/8
 * one, where it is 12.
 */
#include "MusicLibrary.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace df::soundgen {

namespace {
using W = Waveform;
using F = FilterMode;

// Instruments -------------------------------------------------------------------------------

Tone PulseLead(double duty, double gain) {
    // Designated initializers must follow the order in which Tone declares its fields, and fields
    // left out keep Tone's defaults. The envelope's four numbers are filled by position, so
    // swapping two of them compiles but changes the sound.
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
    // No filter is set: a triangle's overtones fall with the square of their number, so the ninth
    // has 1/81 of the fundamental's strength and the voice is mellow without one.
    return {.wave = W::Triangle,
            .vibratoDepth = 0.2,
            .vibratoRate = 5.0,
            .vibratoDelay = 0.25,
            .envelope = {0.02, 0.2, 0.8, 0.15},
            .gain = gain};
}

// Breathy and mellow, like a tin whistle.
Tone FluteLead(double gain) {
    // The low cutoff makes the mellowness. D6 is about 1175 Hz and passes, while its third
    // harmonic near 3520 Hz lies above 2400 Hz and is weakened, so high notes come out purer than
    // low ones. PulseLead, at 5500 Hz, lets far more of the edge through.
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
    // The first envelope value, 0.04, is the largest among the leads, so notes swell in gently.
    // That suits a slow tune; in a fast one it would blur the short notes.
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
    // A narrow pulse has strong even harmonics, which a half-and-half square lacks, and they give
    // the nasal colour. The vibrato depth and rate are both the highest of the leads here.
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
    // A saw carries all harmonics, so the cutoff sits well below PulseLead's to keep it from
    // turning harsh, and the resonance puts back some bite near that cutoff. The gain comes from
    // the caller because the voice serves both as a loud lead, 0.7, and as a quiet counter-line,
    // 0.2.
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

// The roundest of the three basses: no filter and no detune, just the triangle. The third envelope
// value, 0.85, keeps long notes close to full level, which the slow bass lines depend on.
Tone TriangleBass(double gain) {
    return {.wave = W::Triangle, .envelope = {0.003, 0.1, 0.85, 0.05}, .gain = gain};
}

// Brighter than the triangle but held under an 800 Hz cutoff, so the square's upper harmonics stay
// clear of the lead. With Figure's octave of 2 the fundamentals sit far below that cutoff and
// pass.
Tone PulseBass(double gain) {
    return {.wave = W::Square,
            .envelope = {0.003, 0.15, 0.6, 0.05},
            .filter = F::LowPass,
            .cutoff = 800.0,
            .resonance = 1.2,
            .gain = gain};
}

// The highest resonance of the voices here, 2.5, makes a peak around 700 Hz, and the saw has
// harmonics there for it to lift. That is the growl; raising the cutoff moves it up towards the
// melody.
Tone SawBass(double gain) {
    return {.wave = W::Saw,
            .envelope = {0.003, 0.12, 0.6, 0.05},
            .filter = F::LowPass,
            .cutoff = 700.0,
            .resonance = 2.5,
            .gain = gain};
}

// The one voice that sets arpStep. Its patterns are written mostly with the note "a", for example
// "a:8 a:8", so a single entry stands for a run of notes. Where a tune spells its arpeggio out
// note by note, as the menu does, it uses Stab instead.
Tone Arp(double gain) {
    return {.wave = W::Square,
            .duty = 0.125,
            .arpStep = 0.04,
            .envelope = {0.002, 0.08, 0.5, 0.04},
            .filter = F::LowPass,
            .cutoff = 4000.0,
            .gain = gain};
}

// The third envelope value is zero, so a note dies away by itself instead of lasting at a level.
// Writing a longer note in the pattern therefore gives little more sound; it mainly moves the next
// one.
Tone Stab(double duty, double gain) {
    return {.wave = W::Square,
            .duty = duty,
            .envelope = {0.002, 0.09, 0.0, 0.03},
            .filter = F::LowPass,
            .cutoff = 3000.0,
            .gain = gain};
}

// The slowest start and the widest detune of the instruments here. Because the note needs 0.25 to
// rise, pads are given long entries such as "c:8" or "c:12"; short ones would end before they were
// fully heard. Callers pass cutoffs from 900 to 1200 to keep the pad dark and behind the other
// parts.
Tone Pad(double cutoff, double gain) {
    return {.wave = W::Saw,
            .detune = 12.0,
            .envelope = {0.25, 0.4, 0.7, 0.5},
            .filter = F::LowPass,
            .cutoff = cutoff,
            .gain = gain};
}

// Like Stab it falls to zero unaided, but over 0.35 instead of 0.09, so neighbouring notes of a
// broken chord ring into each other.
Tone Pluck(double gain) {
    return {.wave = W::Triangle, .envelope = {0.002, 0.35, 0.0, 0.1}, .gain = gain};
}

// Sets just loudness and place, and leaves the wave, filter and envelope at Tone's defaults. The
// drum lines are split into several parts, such as kit and hats, so that each can have its own
// gain and pan.
Tone Kit(double gain, double pan = 0.0) {
    return {.gain = gain, .pan = pan};
}

// For lines that name their pitches, such as "E5:2". The octave is in the note, so there is no
// octave argument and the Part keeps its default. A part need not cover each section: a name
// absent from the map gives it nothing to play there, which is how tunes thin out and build up.
Part Melody(std::string name, Tone voice, double hold,
            std::map<std::string, std::string> patterns) {
    return {.name = std::move(name),
            .kind = PartKind::Melody,
            .voice = std::move(voice),
            .hold = hold,
            .patterns = std::move(patterns)};
}

// For lines written relative to the section's chords, with notes such as r, 3, 5 or c in place of
// pitches. One bar can thus serve under any chord, but the notes carry no register, so the octave
// must be given here: 2 for the basses, 3 to 5 for the rest.
Part Figure(std::string name, Tone voice, int octave, double hold,
            std::map<std::string, std::string> patterns) {
    return {.name = std::move(name),
            .kind = PartKind::Figure,
            .voice = std::move(voice),
            .octave = octave,
            .hold = hold,
            .patterns = std::move(patterns)};
}

// Drum patterns are letters, one per step, with no pitch or length, so octave and hold are left at
// Part's defaults.
Part Drums(std::string name, Tone voice, std::map<std::string, std::string> patterns) {
    return {.name = std::move(name),
            .kind = PartKind::Drums,
            .voice = std::move(voice),
            .patterns = std::move(patterns)};
}

// The same pattern in each of these sections.
std::map<std::string, std::string> InEach(const std::vector<std::string>& sections,
                                          const std::string& pattern) {
    std::map<std::string, std::string> patterns;
    for (const std::string& section : sections) {
        // Assigning through the index adds the name or overwrites it, so a name listed twice does
        // no harm. An empty list gives an empty map, a part with nothing to play.
        patterns[section] = pattern;
    }
    return patterns;
}

// Takes the tone by value and changes that copy, so it can wrap any builder's result without each
// builder needing a pan argument. A pan already set is replaced, not added to. Negative and
// positive values go to opposite sides, and tunes use them to keep a counter-line and an arpeggio
// apart.
Tone Panned(Tone tone, double pan) {
    tone.pan = pan;
    return tone;
}

// Tunes -------------------------------------------------------------------------------------

// How long each kind of tune runs before it comes round again. A level takes a good player one
// to three minutes, so its tune must not repeat every half minute; menus are left sooner.
constexpr double kLevelTuneSeconds = 90.0;
// Shorter than a level tune. The boss tune's own order already comes to just over this, so
// shortening it uses up the margin quickly.
constexpr double kBossTuneSeconds = 60.0;
// Shared by the menu, the world chooser and the map. The story and the finish fanfare set no
// minimum.
constexpr double kScreenTuneSeconds = 60.0;

// Bright and welcoming: C major, a singing pulse over a bouncing bass, a bridge in D minor and
// a last time round with a counter-line.
Song Menu() {
    // One character is one step and a dot is silence, so each bar must have 16 characters. The
    // bars between the strokes line up with the section's four chords.
    const std::string beat =
        "k...s...k.k.s... | k...s...k.k.s... | k...s...k.k.s... | k...s...k.k.s.s.";
    // The same beat with a roll in its last bar. It goes with section C, which comes right before
    // the bridge and again at the end of the order, so the roll leads into the bridge and back to
    // the start.
    const std::string fill =
        "k...s...k.k.s... | k...s...k.k.s... | k...s...k.k.s... | k...s...k.s.sSsS";
    // The number after each colon is a length in steps, and each bar must add up to 16: the first
    // is 2+2+4+2+2+4. A lone dot is a rest and counts too, as in the closing "G5:6 .:2". A bar
    // that is short or long would put the rest of the tune out of step with the chords.
    const std::string tuneA =
        "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4 | A5:2 C6:2 E6:4 D6:2 C6:2 A5:4 | "
        "F5:2 A5:2 C6:2 F6:2 E6:2 C6:2 A5:2 C6:2 | B5:4 D6:4 G5:6 .:2";
    // Sections A and A2 share these chords and the same tune. A second name is needed because
    // parts look up patterns by section, and that lets the counter-line join in A2 alone.
    const std::string chordsA = "C:16 | Am:16 | F:16 | G:16";
    // One bar of eight two-step notes, given as chord notes, so it fits under C, Am, F and G alike
    // and need not be written out four times.
    const std::string bass = "r:2 r+:2 5:2 r+:2 r:2 r+:2 5:2 r+:2";
    const std::string arp = "r:2 3:2 5:2 3:2 r+:2 5:2 3:2 5:2";
    // Eight sections of four bars make 32 bars; at four beats a bar and 124 beats a minute that is
    // about 62 seconds, just over the minimum. Dropping one section would leave about 54. The echo
    // is set in steps, so it stays in rhythm when the tempo changes: three steps are about 0.36
    // seconds here.
    return {
        .name = "menu",
        .bpm = 124.0,
        .minSeconds = kScreenTuneSeconds,
        .echoSteps = 3.0,
        .echoFeedback = 0.3,
        .echoMix = 0.18,
        .sections = {{"A", chordsA},
                     {"A2", chordsA},
                     {"B", "F:16 | G:16 | Em:16 | Am:16"},
                     {"C", "F:16 | G:16 | Am:16 | G:16"},
                     {"D", "Dm:16 | G:16 | Em:8 A:8 | Dm:8 G:8"}},
        .order = {"A", "B", "A", "C", "D", "B", "A2", "C"},
        .parts =
            {
                Melody("lead", PulseLead(0.25, 0.5), 0.9,
                       {{"A", tuneA},
                        {"A2", tuneA},
                        {"B",
                         "A5:3 G5:1 F5:2 A5:2 C6:4 A5:4 | B5:3 A5:1 G5:2 B5:2 D6:4 B5:4 | "
                         "G5:2 B5:2 E6:4 D6:2 B5:2 G5:2 E5:2 | A5:8 C6:4 E6:4"},
                        {"C",
                         "C6:2 A5:2 F5:2 A5:2 C6:2 F6:2 E6:2 D6:2 | "
                         "D6:2 B5:2 G5:2 B5:2 D6:2 G6:2 F6:2 D6:2 | E6:4 C6:4 A5:4 E6:4 | "
                         "D6:6 B5:2 G5:4 .:4"},
                        {"D",
                         "F5:4 A5:4 D6:6 C6:2 | B5:4 G5:4 D5:8 | E5:2 G5:2 B5:4 C#6:2 E6:2 A5:4 | "
                         "D6:4 F6:4 B5:4 D6:4"}}),
                Figure("counter", Panned(TriangleLead(0.3), -0.4), 4, 0.9,
                       {{"A2", "5:4 3+:4 5:4 r+:4"}, {"D", "3:8 5:8"}}),
                Figure("bass", TriangleBass(0.8), 2, 0.85,
                       {{"A", bass},
                        {"A2", bass},
                        {"B", bass},
                        {"C", bass},
                        {"D", "r:4 .:2 r:2 5:4 r+:4"}}),
                Figure("arp", Panned(Stab(0.125, 0.4), 0.4), 4, 0.8,
                       InEach({"A", "A2", "B", "C"}, arp)),
                Drums("kit", Kit(0.8),
                      {{"A", beat},
                       {"A2", beat},
                       {"B", beat},
                       {"C", fill},
                       {"D",
                        "k.......s....... | k.......s....... | k.......s....... | "
                        "k.......s.s.sSsS"}}),
                Drums(
                    "hats", Kit(0.8, 0.25),
                    {{"A",
                      "c.h.h.h.h.h.h.h. | h.h.h.h.h.h.h.h. | h.h.h.h.h.h.h.h. | h.h.h.h.h.h.h.o."},
                     {"A2",
                      "c.h.h.h.h.h.h.h. | h.h.h.h.h.h.h.h. | h.h.h.h.h.h.h.h. | "
                      "h.h.h.h.h.h.h.o."},
                     {"B", "h.h.h.h.h.h.h.h."},
                     {"C", "h.h.h.h.h.h.h.h."},
                     {"D", "..b...b...b...b."}}),
            },
    };
}

// Eager and bouncy: F major, a syncopated bass and a running arpeggio; a minor turn and a
// bridge before the tune comes home.
Song WorldChooser() {
    // The small fill sits in the fourth bar of the pattern, so it marks the end of each four-bar
    // section that uses it.
    const std::string beat =
        "k...s..kk...s... | k...s..kk...s... | k...s..kk...s... | k...s..kk.s.s.ss";
    // The bar is one eight-step cell played twice, 2+1+1+2+2. That matters because many chords
    // here last eight steps: when "F:8 C:8" changes at the half bar, the cell starts again on the
    // new chord's root.
    const std::string bass = "r:2 .:1 r:1 5-:2 r:2 r:2 .:1 r:1 5-:2 r:2";
    const std::string chordsA = "F:8 C:8 | Dm:8 Bb:8 | F:8 C:8 | Bb:8 C:8";
    // The long-short pairs such as "C6:3 A5:1" give the bounce while still filling an even four
    // steps, so each bar keeps its 16.
    const std::string tuneA =
        "F5:2 A5:2 C6:3 A5:1 G5:2 E5:2 C5:4 | D5:2 F5:2 A5:3 F5:1 Bb5:2 A5:2 F5:2 D5:2 | "
        "C6:2 A5:2 F5:2 A5:2 G5:2 C6:2 E6:4 | D6:3 C6:1 Bb5:2 A5:2 G5:6 .:2";
    // Nine sections of four bars at 132 beats a minute run about 65 seconds; with eight it would
    // be about 58, under the minimum. Section D is last because its closing C7 pulls back to the F
    // that opens A. The echo is two steps here, where the other tunes use three.
    return {
        .name = "world_chooser",
        .bpm = 132.0,
        .minSeconds = kScreenTuneSeconds,
        .echoSteps = 2.0,
        .echoFeedback = 0.25,
        .echoMix = 0.15,
        .sections = {{"A", chordsA},
                     {"A2", chordsA},
                     {"B", "Bb:16 | C:16 | Am:8 Dm:8 | Gm:8 C7:8"},
                     {"C", "Dm:8 Bb:8 | F:8 C:8 | Gm:8 Bb:8 | C:16"},
                     {"D", "Bb:16 | Am:16 | Gm:16 | C7:16"}},
        .order = {"A", "B", "A2", "C", "A", "B", "C", "A2", "D"},
        .parts =
            {
                Melody("lead", PulseLead(0.5, 0.42), 0.85,
                       {{"A", tuneA},
                        {"A2", tuneA},
                        {"B",
                         "D6:4 F6:2 D6:2 Bb5:4 F5:4 | E6:4 G6:2 E6:2 C6:4 G5:4 | "
                         "C6:2 E6:2 A5:4 D6:2 F6:2 A6:4 | G6:3 F6:1 D6:2 Bb5:2 C6:2 Bb5:2 A5:2 "
                         "G5:2"},
                        {"C",
                         "A5:2 D6:2 F6:4 D6:2 Bb5:2 F5:4 | A5:2 C6:2 F6:4 E6:2 C6:2 G5:4 | "
                         "Bb5:2 D6:2 G6:4 F6:2 D6:2 Bb5:4 | C6:4 E6:4 G6:8"},
                        {"D", "D6:8 F6:8 | E6:8 C6:8 | D6:4 Bb5:4 G5:8 | C6:4 E6:4 G6:4 Bb6:4"}}),
                Figure("counter", Panned(TriangleLead(0.28), 0.4), 4, 0.9,
                       {{"A2", "3:4 5:4 r+:4 5:4"}, {"D", "5:8 3:8"}}),
                Figure("bass", PulseBass(0.55), 2, 0.8,
                       {{"A", bass}, {"A2", bass}, {"B", bass}, {"C", bass}, {"D", "r:8 5-:8"}}),
                Figure("arp", Panned(Arp(0.3), -0.35), 4, 0.95,
                       {{"A", "a:8 a:8"},
                        {"A2", "a:8 a:8"},
                        {"B", "a:8 a:8"},
                        {"C", "a:4 a:4 a:4 a:4"},
                        {"D", "a:16"}}),
                Drums("kit", Kit(0.8),
                      {{"A", beat},
                       {"A2", beat},
                       {"B", beat},
                       {"C", "k...s..kk...s..k"},
                       {"D",
                        "k.......s....... | k.......s....... | k.......s....... | "
                        "k.......s.s.ssss"}}),
                Drums("hats", Kit(0.75, 0.3),
                      {{"A", "h.h.o.h.h.h.o.h."},
                       {"A2", "h.h.o.h.h.h.o.h."},
                       {"B", "h.h.o.h.h.h.o.h."},
                       {"C", "hhh.hhh.hhh.hhh."},
                       {"D", "h...h...h...h..."}}),
            },
    };
}

// Strolling across the map: G major, swung, a woody lead over oom-pah chords, with a turn
// through A minor.
Song Map() {
    const std::string chordsA = "G:16 | Em:16 | C:16 | D:16";
    const std::string tuneA =
        "D5:4 G5:2 A5:2 B5:4 A5:2 G5:2 | E5:2 G5:2 B5:4 A5:2 G5:2 E5:4 | "
        "C5:2 E5:2 G5:2 C6:2 B5:2 G5:2 E5:2 G5:2 | A5:6 F#5:2 D5:8";
    // Chords fall on steps 2, 6, 10 and 14, counted from zero, and rest on 0, 4, 8 and 12, where
    // the bass plays "r:4 5:4 r+:4 5:4". The two parts make the oom-pah between them, so moving
    // one means moving the other.
    const std::string oomPah = ".:2 c:2 .:2 c:2 .:2 c:2 .:2 c:2";
    // The one tune that sets swing. The patterns stay written on an even grid; the lilt comes from
    // this value and not from uneven lengths. Seven sections of four bars at 100 beats a minute
    // last about 67 seconds, and six would fall below the minute.
    return {
        .name = "map",
        .bpm = 100.0,
        .swing = 0.18,
        .minSeconds = kScreenTuneSeconds,
        .echoSteps = 3.0,
        .echoFeedback = 0.25,
        .echoMix = 0.15,
        .sections = {{"A", chordsA},
                     {"A2", chordsA},
                     {"B", "C:16 | D:16 | Bm:8 Em:8 | Am:8 D:8"},
                     {"C", "Am:16 | D:16 | G:8 Em:8 | C:8 D:8"}},
        .order = {"A", "B", "A2", "C", "A", "B", "C"},
        .parts =
            {
                Melody("lead", TriangleLead(0.6), 0.9,
                       {{"A", tuneA},
                        {"A2", tuneA},
                        {"B",
                         "E5:2 G5:2 C6:4 C6:2 B5:2 A5:2 G5:2 | F#5:2 A5:2 D6:4 D6:2 C6:2 B5:2 "
                         "A5:2 | B5:4 D6:4 E6:4 B5:4 | C6:4 A5:4 F#5:4 A5:4"},
                        {"C",
                         "A5:4 C6:2 E6:2 E6:4 D6:2 C6:2 | F#5:4 A5:2 D6:2 D6:4 C6:2 A5:2 | "
                         "B5:4 G5:4 E5:4 G5:4 | E5:2 G5:2 C6:4 D6:2 C6:2 A5:4"}}),
                Figure("counter", Panned(FluteLead(0.22), 0.45), 4, 0.9,
                       {{"A2", "3+:8 5:8"}, {"C", "5:8 3+:8"}}),
                Figure("bass", TriangleBass(0.75), 2, 0.9,
                       InEach({"A", "A2", "B", "C"}, "r:4 5:4 r+:4 5:4")),
                Figure("chords", Panned(Stab(0.25, 0.4), -0.3), 4, 0.9,
                       InEach({"A", "A2", "B", "C"}, oomPah)),
                Drums("kit", Kit(0.75),
                      {{"A", "k...s...k...s..."},
                       {"A2", "k...s...k.k.s..."},
                       {"B", "k...s...k.k.s..."},
                       {"C", "k...s...k...s.s."}}),
                Drums("shaker", Kit(1.0, 0.3),
                      {{"A", "..b...b...b...b."},
                       {"A2", "..b...b...b.b.b."},
                       {"B", "..b...b...b.b.b."},
                       {"C", "b.b.b.b.b.b.b.b."}}),
            },
    };
}

// Out in the woods: D major jig in 6/8, a flute-like pulse and a skipping bass. The tune goes
// round with a second voice, wanders to G and A, drops to a quiet B minor glade and comes back
// a tone higher before starting over.
Song Forest() {
    // Eight bars of 12 steps, twice the number of bars of an A section in the other tunes.
    // Patterns in this tune must fill 12 steps a bar, not 16.
    const std::string chordsA = "D:12 | G:12 | D:12 | A:12 | D:12 | G:12 | A:12 | D:12";
    // The last bar holds D6 for six steps and then runs up A5, B5, C#6, a pick-up that leads into
    // whatever section follows. It is shared by A, A2 and A3.
    const std::string tuneA =
        "F#5:4 A5:2 D6:4 A5:2 | B5:4 G5:2 D5:4 G5:2 | A5:2 F#5:2 A5:2 D6:2 C#6:2 B5:2 | "
        "C#6:4 B5:2 A5:6 | F#5:4 A5:2 D6:4 F#6:2 | G6:4 F#6:2 E6:2 D6:2 B5:2 | "
        "A5:2 B5:2 C#6:2 E6:4 C#6:2 | D6:6 A5:2 B5:2 C#6:2";
    // With six steps to a beat, the two beats of the bar fall on steps 0 and 6, which take the
    // first kick and the snare. The kick on step 10 is the skip into the next bar.
    const std::string jig = "k.....s...k.";
    // Rests on steps 0 and 6, where the bass plays its roots, and fills the two pairs of steps
    // after each. Without the rests the chords would cover the beat and the jig would lose its
    // lift.
    const std::string skip = ".:2 3:2 5:2 .:2 3:2 5:2";
    // Twelve steps at six a beat make two beats a bar, so a bar lasts 1.2 seconds at 100 beats a
    // minute. Ten sections of eight bars give 80 bars or 96 seconds, against a minimum of 90; nine
    // would give 86.4. The third value of section A3 raises it two semitones, so D major sounds as
    // E while the patterns are reused as written. Section D has no chords or counter-line, and its
    // drums rest for four bars, which makes the quiet glade.
    return {
        .name = "forest",
        .bpm = 100.0,
        .stepsPerBeat = 6,
        .stepsPerBar = 12,
        .minSeconds = kLevelTuneSeconds,
        .echoSteps = 3.0,
        .echoFeedback = 0.3,
        .echoMix = 0.16,
        .sections = {{"A", chordsA},
                     {"A2", chordsA},
                     {"B", "Bm:12 | G:12 | D:12 | A:12 | Bm:12 | G:12 | Em:12 | A:12"},
                     {"C", "G:12 | A:12 | F#m:12 | Bm:12 | G:12 | A:12 | D:12 | D:12"},
                     {"D", "Bm:12 | G:12 | Em:12 | F#:12 | Bm:12 | G:12 | Em:12 | A:12"},
                     {"A3", chordsA, 2}},
        .order = {"A", "A2", "B", "A", "C", "D", "B", "A2", "C", "A3"},
        .parts =
            {
                Melody(
                    "lead", FluteLead(0.5), 0.9,
                    {{"A", tuneA},
                     {"A2", tuneA},
                     {"A3", tuneA},
                     {"B",
                      "D6:4 C#6:2 B5:4 F#5:2 | G5:4 B5:2 D6:4 B5:2 | A5:4 F#5:2 D5:4 F#5:2 | "
                      "E5:4 A5:2 C#6:6 | B5:2 C#6:2 D6:2 F#6:4 D6:2 | G6:4 F#6:2 E6:4 D6:2 | "
                      "E6:2 D6:2 B5:2 G5:4 B5:2 | C#6:4 E6:2 A5:6"},
                     {"C",
                      "B5:4 D6:2 G6:4 D6:2 | A5:4 C#6:2 E6:4 C#6:2 | "
                      "F#6:4 E6:2 C#6:2 A5:2 F#5:2 | B5:6 D6:4 .:2 | G5:2 B5:2 D6:2 G6:4 F#6:2 | "
                      "E6:2 D6:2 C#6:2 A5:4 B5:2 | A5:4 F#5:2 D6:4 A5:2 | D6:8 .:4"},
                     {"D",
                      "F#5:6 D5:6 | G5:6 B5:6 | E5:4 G5:2 B5:6 | A#5:6 C#6:6 | D6:6 B5:6 | "
                      "B5:4 A5:2 G5:6 | E5:4 F#5:2 G5:4 B5:2 | A5:6 C#6:4 E6:2"}}),
                Figure("counter", Panned(TriangleLead(0.32), -0.4), 4, 0.9,
                       {{"A2", "3:6 5:6"}, {"A3", "3:6 5:6"}, {"C", "5:6 3:6"}}),
                Figure("glade", Pad(1000.0, 0.16), 3, 1.0, {{"D", "c:12"}}),
                Figure("bass", TriangleBass(0.8), 2, 0.85,
                       {{"A", "r:4 5:2 r+:4 5:2"},
                        {"A2", "r:4 5:2 r+:4 5:2"},
                        {"A3", "r:4 5:2 r+:4 5:2"},
                        {"B", "r:4 5:2 r+:4 5:2"},
                        {"C", "r:4 r:2 5:4 r+:2"},
                        {"D", "r:12"}}),
                Figure("chords", Panned(Stab(0.25, 0.38), 0.35), 4, 0.8,
                       InEach({"A", "A2", "A3", "B", "C"}, skip)),
                Drums("kit", Kit(0.8),
                      {{"A", jig},
                       {"A2", "k.....s.k.k."},
                       {"A3", "k.....s.k.k."},
                       {"B", jig},
                       {"C", "k..k..s...k."},
                       {"D",
                        "............ | ............ | ............ | ............ | "
                        "k........... | k........... | k.....s..... | k.....s.s.s."}}),
                Drums("shaker", Kit(0.8, -0.3),
                      {{"A", "B.b.b.B.b.b."},
                       {"A2", "B.b.b.B.b.b."},
                       {"A3", "B.bbb.B.bbb."},
                       {"B", "B.b.b.B.b.b."},
                       {"C", "B.b.b.B.b.b."},
                       {"D", "b.....b....."}}),
            },
    };
}

// Sand and heat: E Phrygian dominant, a reedy snake-charmer line over a drone and a darbuka
// beat. A winding run through A minor, a still stretch of drone and drum alone, and the tune a
// tone higher keep the heat going for a minute and a half.
Song Desert() {
    const std::string chordsA = "E:16 | F:16 | G:8 F:8 | E:16";
    // G# over the E chord against the F natural beside it is the wide step that gives the scale
    // its colour. Writing G natural in the melody would turn it into plain Phrygian.
    const std::string tuneA =
        "E5:2 F5:2 G#5:4 F5:2 E5:2 .:2 B4:2 | F5:2 G#5:2 A5:4 G#5:2 F5:2 E5:4 | "
        "B5:4 A5:2 B5:2 C6:4 A5:4 | G#5:3 F5:1 E5:12";
    // Lengths 3+3+2+4+4 fill the 16 steps, so notes start on 0, 3, 6, 8 and 12. The first half
    // leans across the beat and the second settles on it. The note on step 8 also meets the chord
    // change in bars such as "G:8 F:8".
    const std::string bass = "r:3 r:3 5:2 r:4 5-:4";
    // Starts on steps 0, 3, 6, 10 and 14. The first three match the bass and the last two fall
    // between its notes, so the parts lock and then answer each other.
    const std::string plucks = "c:2 .:1 c:1 .:2 c:2 .:2 c:2 .:2 c:2";
    // Hits on 0, 2, 6, 8 and 12; four of these five are also bass notes. A change to either
    // pattern should keep that shared skeleton.
    const std::string darbuka = "K.m...m.k...m...";
    const std::string tambourine = "B.b.b.b.B.b.b.b.";
    // The order adds up to 44 bars, since C and D have eight bars each and the others four: about
    // 98 seconds at 108 beats a minute. Losing even a four-bar section would bring it under 90.
    // The drone is a Melody though it holds one note, because it must stay on E3 while the chords
    // move; a Figure would follow them. In D the plucks, counter-line and tambourine have no
    // pattern, which leaves the still stretch.
    return {
        .name = "desert",
        .bpm = 108.0,
        .minSeconds = kLevelTuneSeconds,
        .echoSteps = 3.0,
        .echoFeedback = 0.35,
        .echoMix = 0.2,
        .sections = {{"A", chordsA},
                     {"A2", chordsA},
                     {"B", "Am:16 | G:16 | F:16 | E:16"},
                     {"C", "Am:16 | Am:16 | G:16 | F:16 | Dm:16 | E:16 | F:16 | E:16"},
                     {"D", "E:16 | E:16 | F:16 | E:16 | E:16 | E:16 | F:16 | G:8 F:8"},
                     {"A3", chordsA, 2}},
        .order = {"A", "A2", "B", "C", "D", "B", "A3", "C"},
        .parts =
            {
                Melody("lead", ReedLead(0.45), 0.92,
                       {{"A", tuneA},
                        {"A2", tuneA},
                        {"A3", tuneA},
                        {"B",
                         "A5:2 C6:2 E6:4 D6:2 C6:2 B5:2 A5:2 | B5:2 D6:2 G6:4 F6:2 E6:2 D6:2 "
                         "B5:2 | C6:2 A5:2 F5:2 A5:2 C6:4 B5:2 A5:2 | G#5:2 A5:2 G#5:2 F5:2 E5:8"},
                        {"C",
                         "A5:2 B5:1 C6:1 B5:2 A5:2 G#5:2 A5:2 E5:4 | "
                         "C6:2 D6:1 E6:1 D6:2 C6:2 B5:2 C6:2 A5:4 | B5:4 D6:2 B5:2 G5:4 .:2 B5:2 | "
                         "A5:3 G#5:1 F5:4 E5:4 F5:2 G#5:2 | F5:2 A5:2 D6:4 C6:2 A5:2 F5:4 | "
                         "G#5:2 B5:2 E6:4 D6:2 C6:2 B5:4 | "
                         "C6:2 B5:2 A5:2 G#5:2 F5:2 E5:2 F5:2 G#5:2 | E5:12 .:4"},
                        {"D",
                         "E5:8 .:8 | .:4 F5:2 G#5:2 F5:8 | E5:4 F5:4 G#5:8 | .:8 B4:8 | "
                         "E6:8 .:8 | .:4 D6:2 C6:2 B5:8 | A5:4 G#5:4 F5:8 | G#5:8 F5:8"}}),
                Figure("counter", Panned(FluteLead(0.25), 0.4), 4, 0.9,
                       {{"A2", "3:8 5:8"}, {"A3", "3:8 5:8"}, {"C", "5:8 3+:8"}}),
                Melody("drone", Pad(900.0, 0.18), 1.0,
                       InEach({"A", "A2", "A3", "B", "C", "D"}, "E3:16")),
                Figure("bass", TriangleBass(0.8), 2, 0.85,
                       {{"A", bass},
                        {"A2", bass},
                        {"A3", bass},
                        {"B", bass},
                        {"C", bass},
                        {"D", "r:16"}}),
                Figure("plucks", Panned(Stab(0.5, 0.35), -0.35), 4, 0.8,
                       InEach({"A", "A2", "A3", "B", "C"}, plucks)),
                Drums("darbuka", Kit(0.7),
                      {{"A", darbuka},
                       {"A2", "K.m...m.k.m.m.mm"},
                       {"A3", "K.m...m.k.m.m.mm"},
                       {"B", "K.m...m.k...m.mm"},
                       {"C", "K.m.m.m.k...m..."},
                       {"D", "K.......m...m..."}}),
                Drums("tambourine", Kit(0.8, 0.35),
                      {{"A", tambourine},
                       {"A2", tambourine},
                       {"A3", "B.bbb.b.B.bbb.b."},
                       {"B", tambourine},
                       {"C", tambourine}}),
            },
    };
}

// Lava fields: D minor at a gallop, a saw lead and a growling bass under dark pads. A longer
// climb through G minor, a half-time breakdown, and the opening tune lifted a tone.
Song Lava() {
    const std::string beat =
        "k...s..kk...s... | k...s..kk...s... | k...s..kk...s... | k...s..kk...s...";
    // Differs from the plain beat in its last half bar alone. It belongs to section C, which leads
    // into D the first time and into B the second.
    const std::string fill =
        "k...s..kk...s... | k...s..kk...s... | k...s..kk...s... | k...s..kk.s.sSsS";
    // Eight notes grouped 3+3+2, each group closing on the upper root, at steps 4, 10 and 14. The
    // accents pull against the four-step beat. Step 8 still has a plain root, so chords that
    // change at the half bar start cleanly.
    const std::string bass = "r:2 r:2 r+:2 r:2 r:2 r+:2 r:2 r+:2";
    // The cell "h.hh" four times: one long and two short, which is the gallop. Sections A and A3
    // write their bars out in full because the first one opens with c in place of h.
    const std::string hats = "h.hhh.hhh.hhh.hh";
    const std::string chordsA = "Dm:16 | Bb:16 | C:16 | A:16";
    // B and B2 share these chords and their tune; what sets B2 apart is the arpeggio that joins
    // in.
    const std::string chordsB = "Gm:16 | Dm:16 | Bb:8 C:8 | A:16";
    const std::string tuneA =
        "D5:2 .:1 D5:1 F5:2 A5:2 D6:4 C6:2 A5:2 | Bb5:4 A5:2 F5:2 D5:4 F5:4 | "
        "E5:2 .:1 E5:1 G5:2 C6:2 E6:4 D6:2 C6:2 | C#6:6 A5:2 E5:4 C#5:4";
    const std::string tuneB =
        "G5:4 Bb5:4 D6:4 G6:4 | F6:4 E6:2 D6:2 A5:8 | "
        "Bb5:2 D6:2 F6:4 E6:2 G6:2 C6:4 | C#6:4 E6:4 A6:8";
    // Sections D and E have eight bars and the rest four, so the twelve entries come to 60 bars,
    // about 97 seconds at 148 beats a minute. One four-bar section could go and leave about 91,
    // but not an eight-bar one, which would leave about 84. E feels half as fast at the same tempo
    // because its snare falls once a bar, on step 8, and its bass moves in long notes.
    return {
        .name = "lava",
        .bpm = 148.0,
        .minSeconds = kLevelTuneSeconds,
        .echoSteps = 3.0,
        .echoFeedback = 0.2,
        .echoMix = 0.12,
        .sections = {{"A", chordsA},
                     {"A2", chordsA},
                     {"B", chordsB},
                     {"B2", chordsB},
                     {"C", "Dm:8 C:8 | Bb:8 A:8 | Dm:8 C:8 | Bb:8 A:8"},
                     {"D", "Dm:16 | Dm:16 | Gm:16 | Gm:16 | Bb:16 | C:16 | A:16 | A:16"},
                     {"E", "Bb:16 | C:16 | Dm:16 | Dm:16 | Gm:16 | A:16 | Dm:16 | A7:16"},
                     {"A3", chordsA, 2}},
        .order = {"A", "B", "A2", "C", "D", "E", "D", "A2", "B2", "A3", "C", "B"},
        .parts =
            {
                Melody("lead", SawLead(0.7), 0.88,
                       {{"A", tuneA},
                        {"A2", tuneA},
                        {"A3", tuneA},
                        {"B", tuneB},
                        {"B2", tuneB},
                        {"C",
                         "A5:2 F5:2 D5:2 F5:2 G5:2 E5:2 C5:2 E5:2 | F5:2 D5:2 Bb4:2 D5:2 E5:2 "
                         "C#5:2 A4:2 C#5:2 | "
                         "D6:2 A5:2 F5:2 A5:2 E6:2 C6:2 G5:2 C6:2 | F6:2 D6:2 Bb5:2 D6:2 E6:4 "
                         "C#6:4"},
                        {"D",
                         "D6:4 A5:2 D6:2 F6:4 E6:2 D6:2 | C6:2 D6:2 A5:4 F5:4 A5:4 | "
                         "G5:4 Bb5:2 D6:2 G6:4 F6:2 D6:2 | Eb6:4 D6:2 Bb5:2 G5:8 | "
                         "F5:2 Bb5:2 D6:2 F6:2 Bb6:4 A6:2 F6:2 | G6:4 E6:2 C6:2 G5:4 C6:4 | "
                         "C#6:2 E6:2 A6:4 G6:2 F6:2 E6:2 C#6:2 | A5:8 E5:4 C#5:4"},
                        {"E",
                         "F5:8 D5:8 | E5:8 G5:8 | A5:12 .:4 | D6:4 C6:4 A5:8 | Bb5:8 G5:8 | "
                         "A5:8 C#6:8 | D6:8 F6:8 | E6:8 C#6:8"}}),
                Figure("counter", Panned(PulseLead(0.25, 0.25), 0.4), 4, 0.85,
                       {{"A2", "3:4 5:4 3:4 r+:4"}, {"A3", "3:4 5:4 3:4 r+:4"}, {"D", "5:8 3:8"}}),
                Figure("bass", SawBass(0.45), 2, 0.75,
                       {{"A", bass},
                        {"A2", bass},
                        {"A3", bass},
                        {"B", bass},
                        {"B2", bass},
                        {"C", bass},
                        {"D", bass},
                        {"E", "r:8 r+:4 r:4"}}),
                Figure("pad", Pad(1100.0, 0.3), 3, 0.95,
                       InEach({"A", "A2", "A3", "B", "B2", "C", "D", "E"}, "c:8 c:8")),
                Figure("arp", Panned(Arp(0.22), -0.4), 4, 0.95, InEach({"B2", "E"}, "a:8 a:8")),
                Drums("kit", Kit(0.7),
                      {{"A", beat},
                       {"A2", beat},
                       {"A3", beat},
                       {"B", beat},
                       {"B2", beat},
                       {"C", fill},
                       {"D", beat},
                       {"E",
                        "k.......s....... | k.......s....... | k.......s....... | "
                        "k.......s.....k. | k.......s....... | k.......s....... | "
                        "k.......s....... | k...s...s.s.sSsS"}}),
                Drums(
                    "hats", Kit(0.5, 0.3),
                    {{"A",
                      "c.hhh.hhh.hhh.hh | h.hhh.hhh.hhh.hh | h.hhh.hhh.hhh.hh | h.hhh.hhh.hhh.hh"},
                     {"A2", hats},
                     {"A3",
                      "c.hhh.hhh.hhh.hh | h.hhh.hhh.hhh.hh | h.hhh.hhh.hhh.hh | "
                      "h.hhh.hhh.hhh.hh"},
                     {"B", hats},
                     {"B2", hats},
                     {"C", hats},
                     {"D", hats},
                     {"E", "h...h...h...h..."}}),
            },
    };
}

// The boss: E minor, fast and relentless, a sixteenth-note saw ostinato with stabs on the
// off-beats and a Phrygian turn for menace. Its second half climbs a semitone at a time, with
// the drums and hats doubling up, so the fight feels like it is coming to a head.
Song Boss() {
    // Sixteen one-step notes, an eight-step cell played twice. The repeat lets it follow "Em:8
    // F:8", where the chord changes at the half bar. At 172 beats a minute a step lasts about
    // 0.087 seconds, so the part's short hold of 0.7 is what keeps the notes apart.
    const std::string bass = "r:1 r:1 r+:1 r:1 5:1 r:1 r+:1 r:1 r:1 r:1 r+:1 r:1 5:1 r:1 r+:1 r:1";
    // Chords on steps 2, 6, 10 and 14, the same steps on which the bass jumps to its upper root,
    // so the off-beats hit together.
    const std::string stabs = ".:2 c:2 .:2 c:2 .:2 c:2 .:2 c:2";
    const std::string beat = "k.k.s..kk.k.s.k.";
    // The beat with two more kicks, on steps 6 and 15. The snare stays on 4 and 12, so the pulse
    // holds while the drums grow denser.
    const std::string drive = "k.k.s.kkk.k.s.kk";
    const std::string hats = "h.h.h.h.h.h.h.o.";
    // A hit on each step where the plain hats play every second one. It must stay one bar long: A1
    // and A3 drop its first character with substr(1) and put c in front, which keeps the bar at
    // 16, then repeat it to fill four bars.
    const std::string rush = "hhhhhhhhhhhhhhho";
    const std::string chordsA = "Em:16 | C:16 | D:16 | B:16";
    // F lies a semitone above E, and the swing between the two in half-bar steps is the Phrygian
    // turn.
    const std::string chordsB = "Em:8 F:8 | Em:8 F:8 | C:8 D:8 | B:16";
    const std::string chordsC = "Am:16 | Em:16 | C:8 D:8 | B7:16";
    const std::string chordsD = "C:16 | D:16 | B:16 | Em:16";
    // The first three bars open with two three-step notes before falling back on the beat,
    // 3+3+2+2+2+4. The fourth turns to even notes over B, whose D# leads back to E minor.
    const std::string tuneA =
        "E5:3 B5:3 E6:2 D6:2 B5:2 G5:4 | C6:3 G5:3 E5:2 G5:2 C6:2 E6:4 | "
        "D6:3 A5:3 F#5:2 A5:2 D6:2 F#6:4 | D#6:4 F#6:4 B6:4 A6:2 F#6:2";
    const std::string tuneB =
        "E6:2 D#6:2 E6:2 G6:2 F6:4 E6:2 C6:2 | B5:2 A#5:2 B5:2 E6:2 A5:4 F5:4 | "
        "G5:2 C6:2 E6:4 F#6:2 D6:2 A5:4 | B5:2 D#6:2 F#6:2 B6:2 A6:2 F#6:2 D#6:2 B5:2";
    const std::string tuneC =
        "A5:4 C6:4 E6:6 D6:2 | B5:4 G5:4 E5:8 | "
        "C6:2 E6:2 G6:4 A6:2 F#6:2 D6:4 | D#6:4 F#6:4 A6:4 B6:4";
    // Three bars run up and down the notes of their own chord, C, D and B, in even pairs of steps.
    // The last slows to four-step notes and walks down E minor, closing the first half.
    const std::string tuneD =
        "G5:2 C6:2 E6:2 G6:2 E6:2 C6:2 G5:2 C6:2 | A5:2 D6:2 F#6:2 A6:2 F#6:2 D6:2 A5:2 D6:2 | "
        "B5:2 D#6:2 F#6:2 B6:2 A6:2 F#6:2 D#6:2 B5:2 | E6:4 B5:4 G5:4 E5:4";
    // The first half, then the second a semitone up each few bars.
    const std::vector<std::string> calm = {"A", "B", "A2", "C", "D"};
    // The digit in these names matches the third value in the sections below: one, two, then three
    // semitones up. The list does more than set the order: the arpeggio and the toms are given to
    // exactly these sections, so they enter with the climb. A name added here also needs a section
    // and its own entries in the other parts.
    const std::vector<std::string> rising = {"A1", "B1", "D2", "C2", "A3", "B3"};
    std::vector<std::string> order = calm;
    // Appends copies, so the rising list stays whole for the parts that read it further down. The
    // order must be built before the Song, which takes its own copy.
    order.insert(order.end(), rising.begin(), rising.end());
    // Eleven sections of four bars at 172 beats a minute last about 61 seconds; ten would last
    // about 56 and miss the minimum. Raised sections reuse the same tune and chord strings, so an
    // edit to one string changes the calm and the climbing version together. After B3 the loop
    // drops three semitones back to A.
    return {
        .name = "boss",
        .bpm = 172.0,
        .minSeconds = kBossTuneSeconds,
        .echoSteps = 3.0,
        .echoFeedback = 0.15,
        .echoMix = 0.1,
        .sections = {{"A", chordsA},
                     {"A2", chordsA},
                     {"B", chordsB},
                     {"C", chordsC},
                     {"D", chordsD},
                     {"A1", chordsA, 1},
                     {"B1", chordsB, 1},
                     {"D2", chordsD, 2},
                     {"C2", chordsC, 2},
                     {"A3", chordsA, 3},
                     {"B3", chordsB, 3}},
        .order = order,
        .parts =
            {
                Melody("lead", PulseLead(0.25, 0.42), 0.85,
                       {{"A", tuneA},
                        {"A2", tuneA},
                        {"A1", tuneA},
                        {"A3", tuneA},
                        {"B", tuneB},
                        {"B1", tuneB},
                        {"B3", tuneB},
                        {"C", tuneC},
                        {"C2", tuneC},
                        {"D", tuneD},
                        {"D2", tuneD}}),
                Figure("counter", Panned(SawLead(0.2), 0.4), 4, 0.85,
                       {{"A2", "5:4 3:4 5:4 r+:4"},
                        {"A1", "5:4 3:4 5:4 r+:4"},
                        {"B1", "5:4 3:4 5:4 r+:4"},
                        {"D2", "r+:2 5:2 3:2 5:2 r+:2 5:2 3:2 5:2"},
                        {"C2", "5:4 3:4 5:4 r+:4"},
                        {"A3", "r+:2 5:2 3:2 5:2 r+:2 5:2 3:2 5:2"},
                        {"B3", "r+:2 5:2 3:2 5:2 r+:2 5:2 3:2 5:2"}}),
                Figure("arp", Panned(Arp(0.3), -0.4), 5, 0.95, InEach(rising, "a:4 a:4 a:4 a:4")),
                Figure(
                    "bass", SawBass(0.45), 2, 0.7,
                    InEach({"A", "A2", "B", "C", "D", "A1", "B1", "D2", "C2", "A3", "B3"}, bass)),
                Figure(
                    "stabs", Panned(Stab(0.5, 0.35), -0.35), 4, 0.8,
                    InEach({"A", "A2", "B", "C", "D", "A1", "B1", "D2", "C2", "A3", "B3"}, stabs)),
                Drums("kit", Kit(0.8),
                      {{"A", beat},
                       {"A2", beat},
                       {"B", beat},
                       {"C",
                        "k.k.s..kk.k.s.k. | k.k.s..kk.k.s.k. | k.k.s..kk.k.s.k. | "
                        "k.k.s..kk.s.SSSS"},
                       {"D", beat},
                       {"A1", drive},
                       {"B1", drive},
                       {"D2", drive},
                       {"C2",
                        "k.k.s.kkk.k.s.kk | k.k.s.kkk.k.s.kk | k.k.s.kkk.k.s.kk | "
                        "k.k.s.kkk.s.SSSS"},
                       {"A3", drive},
                       {"B3",
                        "k.k.s.kkk.k.s.kk | k.k.s.kkk.k.s.kk | k.k.s.kkk.k.s.kk | "
                        "k.k.s.kkS.S.SSSS"}}),
                Drums("toms", Kit(0.6, -0.25), InEach(rising, "t.....m.t...m.mm")),
                Drums(
                    "hats", Kit(0.6, 0.3),
                    {{"A",
                      "c.h.h.h.h.h.h.o. | h.h.h.h.h.h.h.o. | h.h.h.h.h.h.h.o. | h.h.h.h.h.h.h.o."},
                     {"A2", hats},
                     {"B", hats},
                     {"C", hats},
                     {"D", hats},
                     {"A1", "c" + rush.substr(1) + " | " + rush + " | " + rush + " | " + rush},
                     {"B1", rush},
                     {"D2", rush},
                     {"C2", rush},
                     {"A3", "c" + rush.substr(1) + " | " + rush + " | " + rush + " | " + rush},
                     {"B3", rush}}),
            },
    };
}

// Once upon a time: A minor, slow and tender, a soft lead over plucked broken chords.
Song Story() {
    // Climbs from the root through the upper fifth in five notes and comes back down in three. The
    // eight even notes fill the bar, and the next one starts from the root again.
    const std::string plucks = "r:2 5:2 r+:2 3+:2 5+:2 3+:2 r+:2 5:2";
    // No minimum length is set: two sections of four bars at 80 beats a minute come to 24 seconds.
    // The last chord is E with G# in the tune, which leads back to A minor when it repeats. The
    // echo feedback and mix are the highest of the tunes, filling the space between the slow
    // notes.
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
    // The one tune with loops turned off. Three bars at 150 beats a minute take 4.8 seconds. The
    // lead, bass and arpeggio hold for 12 steps of the last bar and rest for four, and the drums
    // strike once at its start, so the final chord rings alone. Since it has one section, each
    // part writes out all three bars.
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

// The tune functions have internal linkage, so other source files reach the tunes through here; a
// new tune is not heard of until it is added to this list. Each call builds the songs afresh and
// the caller owns the result, so keep it if it is needed more than once.
std::vector<Song> MusicLibrary::All() {
    return {Menu(), WorldChooser(), Map(), Forest(), Desert(), Lava(), Boss(), Story(), Finish()};
}

}  // namespace df::soundgen
