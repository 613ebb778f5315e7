/*
 * Holds the recipes for the game's sound effects, one function per sound, and lists them for the
 * generator. A recipe starts an empty one-channel clip and renders Tone layers into it, each with
 * its own start time, so the layers add up to the finished sound. Melodic effects go through
 * Phrase, which turns a line of notation into such tones, and the star tune is a small Song given
 * to the Sequencer. EffectLibrary::All pairs each function with its name and a loop flag and
 * appends the arena effects. Recipes share no state and use fixed seeds, so they can be built in
 * any order.
 */
#include "EffectLibrary.h"

#include <string_view>

#include "ArenaEffects.h"
#include "Notation.h"
#include "Random.h"
#include "Sequencer.h"
#include "Tone.h"

namespace df::soundgen {

namespace {
using W = Waveform;
using F = FilterMode;
// Used as the frequency of full-band noise. Layers that want coarser, grittier noise give a lower
// figure instead, such as the 9000 in Explode or the 6000 in Break.
constexpr double kWhite = Clip::kSampleRate;

// Plays a line of notes on one voice, `step` seconds to a step, from `start`.
void Phrase(Clip& clip, const Tone& voice, std::string_view notes, double step, double start,
            double hold = 0.9) {
    // Every word carries the step it starts on and how many steps it lasts, so timing comes from
    // the parsed line and not from a running count here.
    const Notation::Line line = Notation::ParseTimed(notes, 0, "phrase");
    for (const Notation::Word& word : line.words) {
        if (word.symbol == ".") {
            // A rest needs no tone: the words after it already hold their own start steps.
            continue;
        }
        // Copying the voice keeps its timbre for the next note. Frequency, start and length are
        // overwritten below, so a voice passed in need not set them.
        Tone note = voice;
        note.freq = Notation::Frequency(word.symbol);
        note.at = start + word.step * step;
        // Holding a note for less than its full share leaves a gap before the next one. Pause, for
        // instance, plays B5 for two steps of 0.06 seconds: 2 * 0.06 * 0.9 gives 0.108 seconds,
        // starting at 0.06.
        note.length = word.steps * step * hold;
        note.Render(clip);
    }
}

// Menus -------------------------------------------------------------------------------------

Clip Click() {
    // The clip is given a channel count but no length, here and in the other recipes; rendering a
    // tone makes the room it needs. The four envelope figures are attack, decay, sustain level and
    // release.
    Clip clip(1);
    Tone{.wave = W::Square,
         .freq = 1800.0,
         .freqEnd = 1200.0,
         .length = 0.012,
         .envelope = {0.0005, 0.012, 0.0, 0.008},
         .filter = F::LowPass,
         .cutoff = 6000.0}
        .Render(clip);
    // A noise tick half as long as the square puts a hard edge on the start and is gone before the
    // pitch has finished falling.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.006,
         .envelope = {0.0003, 0.006, 0.0, 0.003},
         .filter = F::HighPass,
         .cutoff = 3000.0,
         .gain = 0.3}
        .Render(clip);
    return clip;
}

// The decay of 0.03 is longer than the note's 0.02, so the note is let go while still sounding and
// the release takes it to silence.
Clip MenuMove() {
    Clip clip(1);
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = 1100.0,
         .length = 0.02,
         .envelope = {0.001, 0.03, 0.0, 0.01},
         .filter = F::LowPass,
         .cutoff = 5000.0}
        .Render(clip);
    return clip;
}

// Falls in pitch and lasts longer than MenuMove, which holds one higher note, so the two can be
// told apart by ear.
Clip MenuBack() {
    Clip clip(1);
    Tone{.wave = W::Square,
         .freq = 700.0,
         .freqEnd = 450.0,
         .length = 0.05,
         .envelope = {0.001, 0.06, 0.0, 0.02},
         .filter = F::LowPass,
         .cutoff = 4000.0}
        .Render(clip);
    return clip;
}

Clip Pause() {
    Clip clip(1);
    // The sustain level of 0.4 matters here: the second note lasts 0.108 seconds, beyond the 0.06
    // decay, and would otherwise fade out before its end.
    const Tone voice{.wave = W::Square,
                     .duty = 0.25,
                     .envelope = {0.001, 0.06, 0.4, 0.05},
                     .filter = F::LowPass,
                     .cutoff = 5000.0};
    Phrase(clip, voice, "E6:1 B5:2", 0.06, 0.0);
    return clip;
}

// The pitch is tied to CountdownGo, which answers these ticks exactly an octave higher, 1760
// against 880. Retune both together.
Clip CountdownTick() {
    Clip clip(1);
    Tone{.wave = W::Square,
         .freq = 880.0,
         .length = 0.06,
         .envelope = {0.001, 0.02, 0.6, 0.04},
         .filter = F::LowPass,
         .cutoff = 5000.0}
        .Render(clip);
    // A quiet sine at twice the square's frequency brightens the tick without adding a second
    // note.
    Tone{.wave = W::Sine,
         .freq = 1760.0,
         .length = 0.04,
         .envelope = {0.001, 0.04, 0.0, 0.02},
         .gain = 0.3}
        .Render(clip);
    return clip;
}

Clip CountdownGo() {
    Clip clip(1);
    // Vibrato waits 0.1 seconds, so the note strikes at a steady pitch and only then begins to
    // waver over the rest of its 0.3 seconds.
    Tone{.wave = W::Square,
         .freq = 1760.0,
         .vibratoDepth = 0.15,
         .vibratoRate = 7.0,
         .vibratoDelay = 0.1,
         .length = 0.3,
         .envelope = {0.001, 0.05, 0.7, 0.15},
         .filter = F::LowPass,
         .cutoff = 6000.0}
        .Render(clip);
    // The same length and envelope as the lead, an octave below it at half gain, so the two swell
    // and fade as one sound.
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = 880.0,
         .length = 0.3,
         .envelope = {0.001, 0.05, 0.7, 0.15},
         .gain = 0.5}
        .Render(clip);
    return clip;
}

// The hero ----------------------------------------------------------------------------------

Clip Jump() {
    Clip clip(1);
    // The sweep takes 0.13 seconds and the note 0.12, so the pitch is still climbing when the note
    // is let go. The narrowing pulse thins the tone on the way up.
    Tone{.wave = W::Square,
         .duty = 0.5,
         .dutyEnd = 0.25,
         .freq = 250.0,
         .freqEnd = 620.0,
         .sweepTime = 0.13,
         .length = 0.12,
         .envelope = {0.002, 0.05, 0.6, 0.06},
         .filter = F::LowPass,
         .cutoff = 4500.0}
        .Render(clip);
    return clip;
}

// Built to sound like Jump carried further: a higher, faster rise, with an echoing voice and a
// puff of air on top.
Clip DoubleJump() {
    Clip clip(1);
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = 420.0,
         .freqEnd = 1050.0,
         .sweepTime = 0.1,
         .length = 0.1,
         .envelope = {0.002, 0.04, 0.6, 0.06},
         .filter = F::LowPass,
         .cutoff = 5000.0}
        .Render(clip);
    // Both ends of this sweep are twice those of the square, 840 and 2100 against 420 and 1050, so
    // it climbs by the same ratio an octave above. Starting 0.03 seconds late makes it trail the
    // first voice.
    Tone{.wave = W::Triangle,
         .freq = 840.0,
         .freqEnd = 2100.0,
         .sweepTime = 0.1,
         .length = 0.08,
         .envelope = {0.002, 0.04, 0.5, 0.06},
         .gain = 0.4,
         .at = 0.03}
        .Render(clip);
    // The filter band rises from 3000 to 5000, so the air moves upward with the pitch.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.1,
         .envelope = {0.01, 0.05, 0.3, 0.04},
         .filter = F::BandPass,
         .cutoff = 3000.0,
         .cutoffEnd = 5000.0,
         .gain = 0.2,
         .seed = 3}
        .Render(clip);
    return clip;
}

Clip WallJump() {
    Clip clip(1);
    // The foot leaving the wall: a burst of noise at time zero, with the rising jump tone starting
    // 0.02 seconds later while the burst still sounds.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.05,
         .envelope = {0.001, 0.05, 0.0, 0.01},
         .filter = F::BandPass,
         .cutoff = 2500.0,
         .gain = 0.5,
         .seed = 4}
        .Render(clip);
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = 300.0,
         .freqEnd = 760.0,
         .sweepTime = 0.1,
         .length = 0.1,
         .envelope = {0.002, 0.05, 0.6, 0.05},
         .filter = F::LowPass,
         .cutoff = 4500.0,
         .at = 0.02}
        .Render(clip);
    return clip;
}

Clip Land() {
    Clip clip(1);
    // The filter closes from 900 to 200 as the noise decays, so the thud gets duller as well as
    // quieter.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.08,
         .envelope = {0.001, 0.08, 0.0, 0.02},
         .filter = F::LowPass,
         .cutoff = 900.0,
         .cutoffEnd = 200.0,
         .gain = 0.8,
         .seed = 5}
        .Render(clip);
    // Drops exactly one octave, 110 to 55, and supplies the weight the filtered noise lacks.
    Tone{.wave = W::Sine,
         .freq = 110.0,
         .freqEnd = 55.0,
         .length = 0.09,
         .envelope = {0.001, 0.09, 0.0, 0.01},
         .gain = 0.9}
        .Render(clip);
    return clip;
}

// The wall-slide scrape: steady filtered noise with a faint judder.
Clip SlideLoop() {
    // The judder runs at 10 a second, so 1.2 seconds holds 12 whole cycles and the loop comes back
    // to the same point in the wobble. Keep the product whole if either figure changes.
    constexpr double kLoopSeconds = 1.2;
    // Extra sound rendered past the loop point, to be blended over the seam. It is longer than the
    // 0.02 attack of both layers, so the fade-in falls inside the blended stretch.
    constexpr double kCrossfadeSeconds = 0.15;
    Clip clip(1);
    const double length = kLoopSeconds + kCrossfadeSeconds;
    // Zero decay, full sustain and zero release hold the level steady to the very end. A fade
    // there would be heard as a dip each time the loop comes round.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .tremoloDepth = 0.25,
         .tremoloRate = 10.0,
         .length = length,
         .envelope = {0.02, 0.0, 1.0, 0.0},
         .filter = F::BandPass,
         .cutoff = 1800.0,
         .resonance = 0.8,
         .gain = 0.8,
         .seed = 6}
        .Render(clip);
    // A duller, coarser rumble of the same length as the scrape, so both layers reach through the
    // crossfade.
    Tone{.wave = W::Noise,
         .freq = 9000.0,
         .length = length,
         .envelope = {0.02, 0.0, 1.0, 0.0},
         .filter = F::LowPass,
         .cutoff = 700.0,
         .gain = 0.5,
         .seed = 7}
        .Render(clip);
    // Must come after both layers are rendered, since it works on the mixed clip: the loop is 1.2
    // seconds and the remaining 0.15 is the tail to blend.
    clip.CrossfadeTail(Clip::FramesFor(kLoopSeconds));
    return clip;
}

Clip Hurt() {
    Clip clip(1);
    // The vibrato is fast, 28 a second, so it gets through about six swings in 0.22 seconds and is
    // heard as a shaken cry, not as a musical waver.
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = 700.0,
         .freqEnd = 220.0,
         .vibratoDepth = 1.5,
         .vibratoRate = 28.0,
         .length = 0.22,
         .envelope = {0.002, 0.05, 0.7, 0.08}}
        .Render(clip);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.08,
         .envelope = {0.001, 0.08, 0.0, 0.02},
         .filter = F::LowPass,
         .cutoff = 2000.0,
         .gain = 0.4,
         .seed = 8}
        .Render(clip);
    return clip;
}

// A falling chromatic sigh, then a long slide to the floor.
Clip Die() {
    Clip clip(1);
    // Four arpeggio steps of 0.11 seconds make 0.44, and the slide layers start at this time.
    // Change the step or the number of steps and this must follow.
    constexpr double kSigh = 0.44;
    // The offsets are semitones: G5, F#5, F5, E5. With arpLoop off the run is played once, and it
    // ends on the E5 from which the slide below sets out.
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = Notation::Frequency("G5"),
         .arpeggio = {0.0, -1.0, -2.0, -3.0},
         .arpStep = 0.11,
         .arpLoop = false,
         .length = kSigh,
         .envelope = {0.003, 0.05, 0.8, 0.03}}
        .Render(clip);
    // The same run an octave down. Step and length match the square's, so the two voices change
    // note together.
    Tone{.wave = W::Triangle,
         .freq = Notation::Frequency("G4"),
         .arpeggio = {0.0, -1.0, -2.0, -3.0},
         .arpStep = 0.11,
         .arpLoop = false,
         .length = kSigh,
         .envelope = {0.003, 0.05, 0.8, 0.03},
         .gain = 0.6}
        .Render(clip);
    // Falls two octaves, E5 to E3, while the filter closes from 5000 to 1200, so the voice darkens
    // as it sinks. The long release of 0.3 lets it trail off.
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = Notation::Frequency("E5"),
         .freqEnd = Notation::Frequency("E3"),
         .vibratoDepth = 0.8,
         .vibratoRate = 9.0,
         .length = 0.7,
         .envelope = {0.005, 0.1, 0.8, 0.3},
         .filter = F::LowPass,
         .cutoff = 5000.0,
         .cutoffEnd = 1200.0,
         .at = kSigh}
        .Render(clip);
    // Keeps the octave below the square for the whole slide, since both fall by the same ratio
    // over the same length.
    Tone{.wave = W::Triangle,
         .freq = Notation::Frequency("E4"),
         .freqEnd = Notation::Frequency("E2"),
         .length = 0.7,
         .envelope = {0.005, 0.1, 0.8, 0.3},
         .gain = 0.6,
         .at = kSigh}
        .Render(clip);
    return clip;
}

// Darts and blows ---------------------------------------------------------------------------

Clip Throw() {
    Clip clip(1);
    // The filter band drops from 2500 to 900, giving the whoosh of something moving away.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.12,
         .envelope = {0.005, 0.1, 0.3, 0.05},
         .filter = F::BandPass,
         .cutoff = 2500.0,
         .cutoffEnd = 900.0,
         .resonance = 1.2,
         .seed = 9}
        .Render(clip);
    // A faint chirp rising against the falling whoosh marks the moment of release; it is over in
    // less than half the time.
    Tone{.wave = W::Square,
         .duty = 0.125,
         .freq = 1400.0,
         .freqEnd = 2200.0,
         .length = 0.05,
         .envelope = {0.001, 0.05, 0.0, 0.02},
         .gain = 0.25}
        .Render(clip);
    return clip;
}

Clip Hit() {
    Clip clip(1);
    // A very short attack and a closing filter make the smack. It has no gain set, so the thump
    // below, at 0.7, is balanced against the default.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.06,
         .envelope = {0.0005, 0.06, 0.0, 0.01},
         .filter = F::LowPass,
         .cutoff = 4000.0,
         .cutoffEnd = 800.0,
         .seed = 10}
        .Render(clip);
    Tone{.wave = W::Square,
         .freq = 260.0,
         .freqEnd = 90.0,
         .length = 0.07,
         .envelope = {0.001, 0.07, 0.0, 0.01},
         .gain = 0.7}
        .Render(clip);
    return clip;
}

Clip Explode() {
    Clip clip(1);
    // Two things darken the blast together: the noise's own rate falls from 9000 to 400, making it
    // coarser, and the low-pass closes from 4000 to 200.
    Tone{.wave = W::Noise,
         .freq = 9000.0,
         .freqEnd = 400.0,
         .length = 0.9,
         .envelope = {0.002, 0.9, 0.0, 0.1},
         .filter = F::LowPass,
         .cutoff = 4000.0,
         .cutoffEnd = 200.0,
         .seed = 11}
        .Render(clip);
    // The low boom ends at 0.5 seconds, leaving the noise to rumble on alone to 0.9.
    Tone{.wave = W::Sine,
         .freq = 90.0,
         .freqEnd = 30.0,
         .length = 0.5,
         .envelope = {0.002, 0.5, 0.0, 0.05},
         .gain = 0.9}
        .Render(clip);
    // The opening crack. It is high-passed so that it adds only an edge and leaves the low end to
    // the other two layers.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.05,
         .envelope = {0.0005, 0.05, 0.0, 0.01},
         .filter = F::HighPass,
         .cutoff = 3000.0,
         .gain = 0.4,
         .seed = 12}
        .Render(clip);
    return clip;
}

// Blocks crumbling: a few bursts of grit, each duller than the last.
Clip Break() {
    Clip clip(1);
    // The gaps widen, 0.05, 0.06, then 0.07 seconds, so the debris seems to settle. Each burst
    // lasts 0.12, so neighbours overlap.
    constexpr double kStarts[] = {0.0, 0.05, 0.11, 0.18};
    // Read with the same index as kStarts, whose size bounds the loop, so it needs at least as
    // many entries.
    constexpr double kGains[] = {1.0, 0.7, 0.55, 0.4};
    for (std::size_t i = 0; i < std::size(kStarts); ++i) {
        // The starting cutoffs work out as 3000, 2500, 2000 and 1500, all closing to 600. A sixth
        // burst would start at 500 and open instead of closing, so a longer list needs a smaller
        // step. The seeds run from 30 to 33, giving every burst its own grain.
        Tone{.wave = W::Noise,
             .freq = 6000.0,
             .length = 0.12,
             .envelope = {0.001, 0.12, 0.0, 0.02},
             .filter = F::LowPass,
             .cutoff = 3000.0 - 500.0 * static_cast<double>(i),
             .cutoffEnd = 600.0,
             .gain = kGains[i],
             .at = kStarts[i],
             .seed = 30 + static_cast<std::uint64_t>(i)}
            .Render(clip);
    }
    Tone{.wave = W::Square,
         .freq = 180.0,
         .freqEnd = 80.0,
         .length = 0.08,
         .envelope = {0.001, 0.08, 0.0, 0.01},
         .filter = F::LowPass,
         .cutoff = 2000.0,
         .gain = 0.6}
        .Render(clip);
    return clip;
}

Clip Bump() {
    Clip clip(1);
    Tone{.wave = W::Square,
         .freq = 150.0,
         .freqEnd = 100.0,
         .length = 0.08,
         .envelope = {0.001, 0.08, 0.0, 0.01},
         .filter = F::LowPass,
         .cutoff = 1500.0}
        .Render(clip);
    // A steady 90 beneath a square falling from 150 to 100: the two draw together as the sound
    // dies, which reads as a dull knock with no noise at all.
    Tone{.wave = W::Triangle,
         .freq = 90.0,
         .length = 0.1,
         .envelope = {0.001, 0.1, 0.0, 0.01},
         .gain = 0.7}
        .Render(clip);
    return clip;
}

// The world ---------------------------------------------------------------------------------

// Boing: a quick rise, then the coil wobbles.
Clip Spring() {
    Clip clip(1);
    // The vibrato is held back 0.06 seconds, so most of the 0.08 second rise is clean and the
    // wobble belongs to the note it lands on.
    Tone{.wave = W::Triangle,
         .freq = 200.0,
         .freqEnd = 600.0,
         .sweepTime = 0.08,
         .vibratoDepth = 2.0,
         .vibratoRate = 16.0,
         .vibratoDelay = 0.06,
         .length = 0.35,
         .envelope = {0.002, 0.4, 0.0, 0.05}}
        .Render(clip);
    // An octave above the triangle throughout. Sweep and vibrato settings are copied from it,
    // because any difference would pull the two apart and spoil the single boing.
    Tone{.wave = W::Square,
         .duty = 0.125,
         .freq = 400.0,
         .freqEnd = 1200.0,
         .sweepTime = 0.08,
         .vibratoDepth = 2.0,
         .vibratoRate = 16.0,
         .vibratoDelay = 0.06,
         .length = 0.35,
         .envelope = {0.002, 0.4, 0.0, 0.05},
         .gain = 0.25}
        .Render(clip);
    return clip;
}

// A heavy door grinding open, then the clunk as it stops.
Clip Door() {
    Clip clip(1);
    // When the clunk lands: 0.07 seconds after the grinding layers reach the end of their 0.55,
    // while their release is fading. Both clunk layers use it so that they strike as one.
    constexpr double kStop = 0.62;
    // The tremolo at 14 a second chops the low saw into a judder, and the resonance brings out the
    // filter's edge as a groan.
    Tone{.wave = W::Saw,
         .freq = 70.0,
         .freqEnd = 95.0,
         .tremoloDepth = 0.5,
         .tremoloRate = 14.0,
         .length = 0.55,
         .envelope = {0.03, 0.1, 0.8, 0.1},
         .filter = F::LowPass,
         .cutoff = 600.0,
         .resonance = 2.0}
        .Render(clip);
    // Stone dust under the groan: the same length and envelope as the saw, so the two start and
    // stop together.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.55,
         .envelope = {0.03, 0.1, 0.8, 0.1},
         .filter = F::LowPass,
         .cutoff = 500.0,
         .gain = 0.5,
         .seed = 13}
        .Render(clip);
    Tone{.wave = W::Sine,
         .freq = 120.0,
         .freqEnd = 60.0,
         .length = 0.12,
         .envelope = {0.001, 0.12, 0.0, 0.02},
         .gain = 0.9,
         .at = kStop}
        .Render(clip);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.05,
         .envelope = {0.001, 0.05, 0.0, 0.01},
         .filter = F::LowPass,
         .cutoff = 1500.0,
         .gain = 0.6,
         .at = kStop,
         .seed = 14}
        .Render(clip);
    return clip;
}

// A portcullis rattling up on its chain.
Clip Gate() {
    Clip clip(1);
    // A deeper and faster tremolo than Door's, 30 a second against 14, turns the grinding into a
    // rattle of separate links.
    Tone{.wave = W::Saw,
         .freq = 60.0,
         .freqEnd = 90.0,
         .tremoloDepth = 0.8,
         .tremoloRate = 30.0,
         .length = 0.7,
         .envelope = {0.02, 0.1, 0.8, 0.1},
         .filter = F::LowPass,
         .cutoff = 900.0,
         .resonance = 1.5}
        .Render(clip);
    // Shares the saw's length and tremolo rate, so the metallic noise and the low growl pulse
    // together; change the rate in both places.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .tremoloDepth = 0.9,
         .tremoloRate = 30.0,
         .length = 0.7,
         .envelope = {0.02, 0.1, 0.7, 0.1},
         .filter = F::BandPass,
         .cutoff = 3500.0,
         .gain = 0.35,
         .seed = 15}
        .Render(clip);
    // The gate hitting its stop, 0.1 seconds after the rattling layers' 0.7 is up.
    Tone{.wave = W::Sine,
         .freq = 110.0,
         .freqEnd = 55.0,
         .length = 0.1,
         .envelope = {0.001, 0.1, 0.0, 0.02},
         .gain = 0.8,
         .at = 0.8}
        .Render(clip);
    return clip;
}

// Nuh-uh: two low buzzes.
Clip Locked() {
    Clip clip(1);
    // Each buzz lasts 0.08 seconds, so starting the second at 0.13 leaves about 0.05 between them,
    // less the short release.
    for (const double start : {0.0, 0.13}) {
        Tone{.wave = W::Square,
             .duty = 0.25,
             .freq = 140.0,
             .length = 0.08,
             .envelope = {0.002, 0.02, 0.8, 0.02},
             .filter = F::LowPass,
             .cutoff = 2500.0,
             .at = start}
            .Render(clip);
        // Set 7 Hz above the square's 140 on purpose: the clash between the two makes the buzz
        // sour.
        Tone{.wave = W::Saw,
             .freq = 147.0,
             .length = 0.08,
             .envelope = {0.002, 0.02, 0.8, 0.02},
             .filter = F::LowPass,
             .cutoff = 2000.0,
             .gain = 0.5,
             .at = start}
            .Render(clip);
    }
    return clip;
}

Clip Switch() {
    Clip clip(1);
    // The time between the press and the catch. The second square and the second noise tick both
    // use it and so stay together.
    constexpr double kClack = 0.07;
    Tone{
        .wave = W::Square, .freq = 1500.0, .length = 0.015, .envelope = {0.0005, 0.015, 0.0, 0.005}}
        .Render(clip);
    // Lower and slightly longer than the first click, 900 against 1500, so the switch seems to
    // settle into place.
    Tone{.wave = W::Square,
         .freq = 900.0,
         .length = 0.02,
         .envelope = {0.0005, 0.02, 0.0, 0.005},
         .at = kClack}
        .Render(clip);
    for (const double start : {0.0, kClack}) {
        // Both ticks use the same seed and settings, so they are the same noise played twice and
        // only the squares tell the clicks apart.
        Tone{.wave = W::Noise,
             .freq = kWhite,
             .length = 0.01,
             .envelope = {0.0003, 0.01, 0.0, 0.003},
             .filter = F::HighPass,
             .cutoff = 2500.0,
             .gain = 0.4,
             .at = start,
             .seed = 16}
            .Render(clip);
    }
    return clip;
}

Clip Teleport() {
    Clip clip(1);
    // The arpeggio of root, fifth and octave rides on the rising sweep, one round every 3 * 0.03 =
    // 0.09 seconds. The sweep is longer than the note, 0.6 against 0.5, so the pitch is still
    // going up as the sound fades.
    Tone{.wave = W::Sine,
         .freq = 300.0,
         .freqEnd = 1800.0,
         .sweepTime = 0.6,
         .arpeggio = {0.0, 7.0, 12.0},
         .arpStep = 0.03,
         .vibratoDepth = 0.3,
         .vibratoRate = 8.0,
         .length = 0.5,
         .envelope = {0.02, 0.1, 0.8, 0.25}}
        .Render(clip);
    // Twice the sine's frequency at both ends, with the same sweep and arpeggio timing, so it
    // stays an octave above at every moment. Its tremolo adds the shimmer.
    Tone{.wave = W::Square,
         .duty = 0.125,
         .freq = 600.0,
         .freqEnd = 3600.0,
         .sweepTime = 0.6,
         .arpeggio = {0.0, 7.0, 12.0},
         .arpStep = 0.03,
         .tremoloDepth = 0.6,
         .tremoloRate = 20.0,
         .length = 0.5,
         .envelope = {0.02, 0.1, 0.8, 0.25},
         .gain = 0.25}
        .Render(clip);
    return clip;
}

// A bright chime climbing to the octave.
Clip Checkpoint() {
    Clip clip(1);
    // Only the timbre is set here, because Phrase fills in pitch, start and length for each note.
    const Tone bell{.wave = W::Triangle, .envelope = {0.001, 0.35, 0.0, 0.1}};
    const Tone edge{.wave = W::Square,
                    .duty = 0.25,
                    .envelope = {0.001, 0.25, 0.0, 0.1},
                    .filter = F::LowPass,
                    .cutoff = 5000.0,
                    .gain = 0.3};
    // Three single steps, then C7 from step 3, at 0.24 seconds, held for 6 * 0.08 * 0.9 = 0.432
    // seconds.
    Phrase(clip, bell, "C6 E6 G6 C7:6", 0.08, 0.0);
    // The same notes and step as the bell, so the quieter square only sharpens the bell's attack.
    // The two strings must be edited together.
    Phrase(clip, edge, "C6 E6 G6 C7:6", 0.08, 0.0);
    return clip;
}

// Level cleared: a short fanfare.
Clip Win() {
    Clip clip(1);
    constexpr double kStep = 0.09;
    // Single-step notes last 0.081 seconds, less than the vibrato delay of 0.2, so they stay
    // straight. Only the long G6 notes, 0.243 and 0.405 seconds, begin to waver.
    const Tone lead{.wave = W::Square,
                    .duty = 0.25,
                    .vibratoDepth = 0.2,
                    .vibratoRate = 6.0,
                    .vibratoDelay = 0.2,
                    .envelope = {0.003, 0.1, 0.7, 0.2},
                    .filter = F::LowPass,
                    .cutoff = 6000.0};
    const Tone harmony{.wave = W::Square,
                       .duty = 0.5,
                       .envelope = {0.003, 0.1, 0.6, 0.2},
                       .filter = F::LowPass,
                       .cutoff = 3500.0,
                       .gain = 0.4};
    const Tone bass{.wave = W::Triangle, .envelope = {0.003, 0.1, 0.8, 0.15}, .gain = 0.8};
    // All three lines add up to 12 steps, or 1.08 seconds, which is what makes them end together.
    // The lead is 1+1+1+3+1+5, the harmony has the same rhythm, and the bass is 3+3+6.
    Phrase(clip, lead, "G5 C6 E6 G6:3 E6 G6:5", kStep, 0.0);
    Phrase(clip, harmony, "E5 G5 C6 E6:3 C6 E6:5", kStep, 0.0);
    Phrase(clip, bass, "C3:3 G3:3 C4:6", kStep, 0.0);
    return clip;
}

// Game over: falling in parallel thirds, a sad trombone in chip form.
Clip Lose() {
    Clip clip(1);
    constexpr double kStep = 0.16;
    // The vibrato delay of 0.3 is about the length of a two-step note, 2 * 0.16 * 0.95 = 0.304, so
    // in effect only the last, long note gets the wobble.
    const Tone lead{.wave = W::Square,
                    .duty = 0.25,
                    .vibratoDepth = 0.4,
                    .vibratoRate = 5.0,
                    .vibratoDelay = 0.3,
                    .envelope = {0.005, 0.1, 0.7, 0.25},
                    .filter = F::LowPass,
                    .cutoff = 3500.0};
    const Tone bass{.wave = W::Triangle, .envelope = {0.005, 0.1, 0.8, 0.25}, .gain = 0.8};
    // A hold of 0.95 instead of the usual 0.9 joins the notes more closely, for a dragging feel.
    Phrase(clip, lead, "E5:2 D#5:2 D5:2 C#5:6", kStep, 0.0, 0.95);
    // Every bass note is a major third below the lead's, octaves aside: C under E, B under D#, Bb
    // under D, A under C#. The durations match the lead's, 12 steps in all.
    Phrase(clip, bass, "C3:2 B2:2 Bb2:2 A2:6", kStep, 0.0, 0.95);
    return clip;
}

// Pick-ups ----------------------------------------------------------------------------------

Clip Coin() {
    Clip clip(1);
    // Two notes: B5 for 0.07 seconds, then five semitones up to E6 for the rest. With arpLoop off
    // it stays there, and the long decay lets it ring.
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = Notation::Frequency("B5"),
         .arpeggio = {0.0, 5.0},
         .arpStep = 0.07,
         .arpLoop = false,
         .length = 0.4,
         .envelope = {0.001, 0.4, 0.0, 0.05}}
        .Render(clip);
    return clip;
}

Clip Pickup() {
    Clip clip(1);
    // A major chord run up once, C6, E6, G6, C7. The top note arrives at 3 * 0.035 = 0.105 seconds
    // and fills what is left of the 0.18.
    Tone{.wave = W::Square,
         .duty = 0.125,
         .freq = Notation::Frequency("C6"),
         .arpeggio = {0.0, 4.0, 7.0, 12.0},
         .arpStep = 0.035,
         .arpLoop = false,
         .length = 0.18,
         .envelope = {0.001, 0.05, 0.6, 0.08}}
        .Render(clip);
    Tone{.wave = W::Triangle,
         .freq = Notation::Frequency("C5"),
         .arpeggio = {0.0, 4.0, 7.0, 12.0},
         .arpStep = 0.035,
         .arpLoop = false,
         .length = 0.18,
         .envelope = {0.001, 0.05, 0.6, 0.08},
         .gain = 0.4}
        .Render(clip);
    return clip;
}

Clip Powerup() {
    Clip clip(1);
    // The sweep rises two octaves, 262 to 1047, while the chord offsets repeat on top of it.
    // Unlike Pickup, this leaves arpLoop at its default.
    Tone{.wave = W::Square,
         .duty = 0.5,
         .dutyEnd = 0.125,
         .freq = 262.0,
         .freqEnd = 1047.0,
         .arpeggio = {0.0, 4.0, 7.0},
         .arpStep = 0.035,
         .length = 0.6,
         .envelope = {0.005, 0.1, 0.8, 0.15},
         .filter = F::LowPass,
         .cutoff = 6000.0}
        .Render(clip);
    // Half the square's frequency, to within rounding, at both ends, with no arpeggio: a smooth
    // rising floor beneath the flickering chord.
    Tone{.wave = W::Triangle,
         .freq = 131.0,
         .freqEnd = 523.0,
         .length = 0.6,
         .envelope = {0.005, 0.1, 0.8, 0.15},
         .gain = 0.5}
        .Render(clip);
    return clip;
}

Clip Key() {
    Clip clip(1);
    // Two octaves of the major chord in seven notes. The last, 24 semitones up at E7, is reached
    // at 6 * 0.035 = 0.21 seconds, before the note's 0.3 is over.
    Tone{.wave = W::Square,
         .duty = 0.125,
         .freq = Notation::Frequency("E5"),
         .arpeggio = {0.0, 4.0, 7.0, 12.0, 16.0, 19.0, 24.0},
         .arpStep = 0.035,
         .arpLoop = false,
         .length = 0.3,
         .envelope = {0.001, 0.05, 0.6, 0.2}}
        .Render(clip);
    // A glint on E7, the note the run is heading for. It enters at 0.1 seconds, ahead of the run,
    // and the tremolo makes it sparkle.
    Tone{.wave = W::Sine,
         .freq = Notation::Frequency("E7"),
         .tremoloDepth = 0.7,
         .tremoloRate = 24.0,
         .length = 0.2,
         .envelope = {0.01, 0.1, 0.5, 0.2},
         .gain = 0.3,
         .at = 0.1}
        .Render(clip);
    return clip;
}

Clip Heart() {
    Clip clip(1);
    // Root, fifth and octave. The third note starts at 2 * 0.08 = 0.16 seconds, which is exactly
    // the vibrato delay, so the waver begins as the top note does.
    Tone{.wave = W::Square,
         .duty = 0.5,
         .freq = Notation::Frequency("A5"),
         .arpeggio = {0.0, 7.0, 12.0},
         .arpStep = 0.08,
         .arpLoop = false,
         .vibratoDepth = 0.2,
         .vibratoRate = 7.0,
         .vibratoDelay = 0.16,
         .length = 0.35,
         .envelope = {0.005, 0.1, 0.7, 0.15},
         .filter = F::LowPass,
         .cutoff = 3000.0,
         .gain = 0.6}
        .Render(clip);
    // Here the triangle is the main voice and the filtered square above it is turned down to 0.6,
    // which makes this softer than the other pick-ups.
    Tone{.wave = W::Triangle,
         .freq = Notation::Frequency("A4"),
         .arpeggio = {0.0, 7.0, 12.0},
         .arpStep = 0.08,
         .arpLoop = false,
         .length = 0.35,
         .envelope = {0.005, 0.1, 0.7, 0.15}}
        .Render(clip);
    return clip;
}

// An extra life: a run up two octaves of the major chord.
Clip Life() {
    Clip clip(1);
    // Shared by both voices so that they cannot drift apart. Six notes of 0.07 seconds take 0.42,
    // just inside the 0.45 length; a seventh would need a longer tone.
    const std::vector<double> run = {0.0, 4.0, 7.0, 12.0, 16.0, 19.0};
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = Notation::Frequency("G5"),
         .arpeggio = run,
         .arpStep = 0.07,
         .arpLoop = false,
         .length = 0.45,
         .envelope = {0.002, 0.05, 0.8, 0.1}}
        .Render(clip);
    Tone{.wave = W::Triangle,
         .freq = Notation::Frequency("G4"),
         .arpeggio = run,
         .arpStep = 0.07,
         .arpLoop = false,
         .length = 0.45,
         .envelope = {0.002, 0.05, 0.8, 0.1},
         .gain = 0.5}
        .Render(clip);
    return clip;
}

// The star tune: bouncy, fast, and round again forever.
Clip InvulnerableLoop() {
    // The section is four bars of 16 steps. The lead writes out all four, while bass, drums and
    // hats each give one bar of 16. The key "S" ties the patterns to the section and to the order,
    // so it must match in all three. Hats are a part of their own because a drum pattern holds one
    // letter per step, and here kick and hat fall together on the first.
    const Song tune{
        .name = "invulnerable",
        .bpm = 168.0,
        .channels = 1,
        .sections = {{"S", "F:16 | Eb:8 F:8 | Bb:8 C:8 | C7:16"}},
        .order = {"S"},
        .parts =
            {
                {.name = "lead",
                 .voice = {.wave = W::Square,
                           .duty = 0.25,
                           .envelope = {0.002, 0.06, 0.5, 0.04},
                           .filter = F::LowPass,
                           .cutoff = 6000.0,
                           .gain = 0.5},
                 .hold = 0.8,
                 .patterns = {{"S",
                               "F5:2 A5:2 C6:2 A5:2 F6:2 C6:2 A5:2 C6:2 | "
                               "G5:2 Bb5:2 Eb6:2 Bb5:2 A5:2 C6:2 F6:2 C6:2 | "
                               "F5:2 Bb5:2 D6:2 Bb5:2 G5:2 C6:2 E6:2 C6:2 | "
                               "F6:2 E6:2 D6:2 C6:2 Bb5:2 A5:2 G5:2 E5:2"}}},
                {.name = "bass",
                 .kind = PartKind::Figure,
                 .voice = {.wave = W::Square,
                           .envelope = {0.002, 0.08, 0.6, 0.03},
                           .filter = F::LowPass,
                           .cutoff = 900.0,
                           .gain = 0.45},
                 .octave = 2,
                 .hold = 0.7,
                 .patterns = {{"S", "r:2 r+:2 r:2 r+:2 r:2 r+:2 r:2 r+:2"}}},
                {.name = "drums",
                 .kind = PartKind::Drums,
                 .voice = {.gain = 0.5},
                 .patterns = {{"S", "k...s...k.k.s..."}}},
                {.name = "hats",
                 .kind = PartKind::Drums,
                 .voice = {.gain = 0.5},
                 .patterns = {{"S", "h.h.h.h.h.h.h.h."}}},
            },
    };
    // The Sequencer makes the whole clip, so no crossfade is applied here as in SlideLoop and
    // FireLoop.
    return Sequencer::Render(tune, "sfx/invulnerable_loop");
}

// Foes --------------------------------------------------------------------------------------

Clip EnemyHurt() {
    Clip clip(1);
    // Drops an octave in 0.09 seconds. The vibrato at 35 a second fits about three swings into
    // that, giving a squeak with a rough edge.
    Tone{.wave = W::Square,
         .freq = 1000.0,
         .freqEnd = 500.0,
         .vibratoDepth = 1.0,
         .vibratoRate = 35.0,
         .length = 0.09,
         .envelope = {0.001, 0.03, 0.7, 0.03}}
        .Render(clip);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.03,
         .envelope = {0.0005, 0.03, 0.0, 0.01},
         .filter = F::HighPass,
         .cutoff = 2000.0,
         .gain = 0.4,
         .seed = 17}
        .Render(clip);
    return clip;
}

Clip EnemyDie() {
    Clip clip(1);
    // A longer and much deeper fall than EnemyHurt, 900 to 110, so a kill is not mistaken for a
    // hit.
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = 900.0,
         .freqEnd = 110.0,
         .length = 0.3,
         .envelope = {0.001, 0.05, 0.7, 0.08}}
        .Render(clip);
    // Noise at 5000, well below the sample rate, is grainy, and the filter closing to 300 lets it
    // crumble away under the falling tone.
    Tone{.wave = W::Noise,
         .freq = 5000.0,
         .length = 0.2,
         .envelope = {0.001, 0.2, 0.0, 0.03},
         .filter = F::LowPass,
         .cutoff = 3000.0,
         .cutoffEnd = 300.0,
         .gain = 0.6,
         .seed = 18}
        .Render(clip);
    return clip;
}

// A growl: a detuned saw shaken by a fast wobble, through a closing resonant filter.
Clip BossRoar() {
    Clip clip(1);
    // The slow attack of 0.08 lets the roar swell instead of striking. All three layers use the
    // same length and envelope, so they swell and fade as one voice.
    Tone{.wave = W::Saw,
         .freq = 95.0,
         .freqEnd = 70.0,
         .vibratoDepth = 2.5,
         .vibratoRate = 11.0,
         .detune = 25.0,
         .length = 1.2,
         .envelope = {0.08, 0.2, 0.8, 0.3},
         .filter = F::LowPass,
         .cutoff = 1800.0,
         .cutoffEnd = 500.0,
         .resonance = 3.0}
        .Render(clip);
    Tone{.wave = W::Noise,
         .freq = 3000.0,
         .tremoloDepth = 0.6,
         .tremoloRate = 23.0,
         .length = 1.2,
         .envelope = {0.08, 0.2, 0.8, 0.3},
         .filter = F::LowPass,
         .cutoff = 900.0,
         .gain = 0.6,
         .seed = 19}
        .Render(clip);
    // Exactly twice the saw's frequency at both ends, with the same vibrato rate of 11, so it
    // shakes along with the saw and adds an octave of bite.
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = 190.0,
         .freqEnd = 140.0,
         .vibratoDepth = 2.0,
         .vibratoRate = 11.0,
         .length = 1.2,
         .envelope = {0.08, 0.2, 0.8, 0.3},
         .filter = F::LowPass,
         .cutoff = 1500.0,
         .gain = 0.3}
        .Render(clip);
    return clip;
}

Clip BossHurt() {
    Clip clip(1);
    // Shorter and higher than BossRoar, with a faster vibrato, so it sounds like the same creature
    // crying out.
    Tone{.wave = W::Saw,
         .freq = 220.0,
         .freqEnd = 130.0,
         .vibratoDepth = 3.0,
         .vibratoRate = 20.0,
         .length = 0.3,
         .envelope = {0.005, 0.1, 0.7, 0.1},
         .filter = F::LowPass,
         .cutoff = 2500.0,
         .resonance = 2.0}
        .Render(clip);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.08,
         .envelope = {0.001, 0.08, 0.0, 0.02},
         .filter = F::LowPass,
         .cutoff = 3000.0,
         .gain = 0.5,
         .seed = 20}
        .Render(clip);
    return clip;
}

// Three blasts over a long falling growl.
Clip BossDie() {
    Clip clip(1);
    // The growl lasts 1.6 seconds and so outlives the last blast, which starts at 0.7 and runs for
    // 0.8, ending at 1.5. Lengthen it if blasts are added or moved later.
    Tone{.wave = W::Saw,
         .freq = 200.0,
         .freqEnd = 40.0,
         .vibratoDepth = 2.0,
         .vibratoRate = 9.0,
         .detune = 20.0,
         .length = 1.6,
         .envelope = {0.02, 0.3, 0.7, 0.4},
         .filter = F::LowPass,
         .cutoff = 2000.0,
         .cutoffEnd = 300.0,
         .resonance = 2.0,
         .gain = 0.6}
        .Render(clip);
    constexpr double kBlasts[] = {0.0, 0.35, 0.7};
    for (std::size_t i = 0; i < std::size(kBlasts); ++i) {
        // Each blast is weaker than the one before: 1.0, 0.85, 0.7.
        const double gain = 1.0 - 0.15 * static_cast<double>(i);
        // Nearly the noise of Explode, slightly shorter, with its own seed for every blast so that
        // the three do not sound like one sample repeated.
        Tone{.wave = W::Noise,
             .freq = 9000.0,
             .freqEnd = 400.0,
             .length = 0.8,
             .envelope = {0.002, 0.8, 0.0, 0.1},
             .filter = F::LowPass,
             .cutoff = 4000.0,
             .cutoffEnd = 200.0,
             .gain = gain,
             .at = kBlasts[i],
             .seed = 40 + static_cast<std::uint64_t>(i)}
            .Render(clip);
        // Scaled by the blast's own gain, so boom and noise keep their balance: 0.8, 0.68, then
        // 0.56.
        Tone{.wave = W::Sine,
             .freq = 90.0,
             .freqEnd = 30.0,
             .length = 0.5,
             .envelope = {0.002, 0.5, 0.0, 0.05},
             .gain = 0.8 * gain,
             .at = kBlasts[i]}
            .Render(clip);
    }
    return clip;
}

Clip Shoot() {
    Clip clip(1);
    // A falling counterpart to Jump's sweep. The sweep of 0.12 seconds is longer than the 0.1
    // note, so the pitch is still dropping at the end.
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = 1300.0,
         .freqEnd = 350.0,
         .sweepTime = 0.12,
         .length = 0.1,
         .envelope = {0.001, 0.04, 0.6, 0.04}}
        .Render(clip);
    return clip;
}

Clip Laser() {
    Clip clip(1);
    Tone{.wave = W::Saw,
         .freq = 2200.0,
         .freqEnd = 180.0,
         .vibratoDepth = 1.0,
         .vibratoRate = 40.0,
         .length = 0.25,
         .envelope = {0.001, 0.05, 0.7, 0.06},
         .filter = F::LowPass,
         .cutoff = 6000.0}
        .Render(clip);
    // Twice the saw's frequency at both ends, but without its vibrato, so the two rub against each
    // other slightly as they fall.
    Tone{.wave = W::Square,
         .duty = 0.125,
         .freq = 4400.0,
         .freqEnd = 360.0,
         .length = 0.25,
         .envelope = {0.001, 0.05, 0.7, 0.06},
         .gain = 0.3}
        .Render(clip);
    return clip;
}

// A gout of flame: a flickering roar with crackles scattered through it.
Clip Fire() {
    Clip clip(1);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .tremoloDepth = 0.5,
         .tremoloRate = 18.0,
         .length = 0.35,
         .envelope = {0.01, 0.15, 0.5, 0.25},
         .filter = F::LowPass,
         .cutoff = 2500.0,
         .cutoffEnd = 600.0,
         .resonance = 1.5,
         .seed = 21}
        .Render(clip);
    constexpr int kCrackles = 9;
    // Wider than the roar's 0.35 seconds, so late crackles can fall in its long release and the
    // fire seems to spit as it dies.
    constexpr double kCrackleSpan = 0.5;
    // A fixed seed makes the scatter the same on every run.
    Random scatter(22);
    for (int i = 0; i < kCrackles; ++i) {
        // Each crackle draws two numbers, first the gain, from 0.3 to 0.6, then the start, from 0
        // to 0.5 seconds. Braced initialisers are evaluated in order, so an extra draw, or one
        // moved, would shift every crackle after it.
        Tone{.wave = W::Noise,
             .freq = kWhite,
             .length = 0.006,
             .envelope = {0.0005, 0.006, 0.0, 0.002},
             .filter = F::HighPass,
             .cutoff = 3000.0,
             .gain = 0.3 + 0.3 * scatter.NextUnit(),
             .at = kCrackleSpan * scatter.NextUnit(),
             .seed = 50 + static_cast<std::uint64_t>(i)}
            .Render(clip);
    }
    return clip;
}
Clip Cannon() {
    // A deep thump under a short blast of noise: heavier than the explosion's crack.
    Clip clip(1);
    // Falls from 120 to 40 with the longest decay in the clip, so the thump and not the noise is
    // what lingers.
    Tone{.wave = W::Sine,
         .freq = 120.0,
         .freqEnd = 40.0,
         .length = 0.3,
         .envelope = {0.001, 0.3, 0.0, 0.08}}
        .Render(clip);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.25,
         .envelope = {0.001, 0.2, 0.0, 0.08},
         .filter = F::LowPass,
         .cutoff = 2500.0,
         .cutoffEnd = 300.0,
         .gain = 0.6,
         .seed = 41}
        .Render(clip);
    return clip;
}

Clip Fuse() {
    // A lit fuse: a fizzing hiss that flickers.
    Clip clip(1);
    // High-passed at 4000 to leave only hiss. The tremolo at 30 a second is too fast to hear as
    // pulses and comes across as sputtering.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .tremoloDepth = 0.6,
         .tremoloRate = 30.0,
         .length = 0.8,
         .envelope = {0.01, 0.1, 0.8, 0.1},
         .filter = F::HighPass,
         .cutoff = 4000.0,
         .seed = 43}
        .Render(clip);
    return clip;
}

Clip FireLoop() {
    // A steady roar for a burning pit, looped like the slide.
    constexpr double kLoopSeconds = 1.6;
    // The stretch beyond the loop point that gets blended into the seam, slightly longer than in
    // SlideLoop. The 0.02 attack lies well within it.
    constexpr double kCrossfadeSeconds = 0.2;
    Clip clip(1);
    const double length = kLoopSeconds + kCrossfadeSeconds;
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .tremoloDepth = 0.35,
         .tremoloRate = 7.0,
         .length = length,
         .envelope = {0.02, 0.0, 1.0, 0.0},
         .filter = F::LowPass,
         .cutoff = 1200.0,
         .resonance = 1.2,
         .seed = 45}
        .Render(clip);
    // The rendered clip is 1.8 seconds; 1.6 of it is the loop and the last 0.2 is the tail to
    // blend, so this has to follow the render.
    clip.CrossfadeTail(Clip::FramesFor(kLoopSeconds));
    return clip;
}

Clip Swoop() {
    // A bat diving: a whistle falling in pitch over a rush of air.
    Clip clip(1);
    Tone{.wave = W::Triangle,
         .freq = 1800.0,
         .freqEnd = 500.0,
         .length = 0.3,
         .envelope = {0.02, 0.1, 0.7, 0.08},
         .gain = 0.6}
        .Render(clip);
    // The air starts more slowly than the whistle, 0.05 against 0.02, and lasts longer, 0.35
    // against 0.3, so it is still rushing after the whistle has gone. Its band falls along with
    // the pitch.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.35,
         .envelope = {0.05, 0.1, 0.6, 0.1},
         .filter = F::BandPass,
         .cutoff = 2500.0,
         .cutoffEnd = 800.0,
         .gain = 0.5,
         .seed = 47}
        .Render(clip);
    return clip;
}

}  // namespace

// Each entry holds the effect's name, whether it loops, and the function that makes it. The
// functions are only named here, not called, so building the list renders nothing. The flag must
// agree with the recipe: it is true for the three whose functions prepare a clip to repeat,
// SlideLoop, InvulnerableLoop and FireLoop. A new effect needs a line here to be part of the list.
std::vector<Effect> EffectLibrary::All() {
    // Every effect is mastered to the same peak; how loud each plays is the game's choice.
    std::vector<Effect> all = {
        {"click", false, Click},
        {"menu_move", false, MenuMove},
        {"menu_back", false, MenuBack},
        {"pause", false, Pause},
        {"countdown_tick", false, CountdownTick},
        {"countdown_go", false, CountdownGo},
        {"jump", false, Jump},
        {"doublejump", false, DoubleJump},
        {"wall_jump", false, WallJump},
        {"land", false, Land},
        {"slide_loop", true, SlideLoop},
        {"hurt", false, Hurt},
        {"die", false, Die},
        {"throw", false, Throw},
        {"hit", false, Hit},
        {"explode", false, Explode},
        {"break", false, Break},
        {"bump", false, Bump},
        {"spring", false, Spring},
        {"door", false, Door},
        {"gate", false, Gate},
        {"locked", false, Locked},
        {"switch", false, Switch},
        {"teleport", false, Teleport},
        {"checkpoint", false, Checkpoint},
        {"win", false, Win},
        {"lose", false, Lose},
        {"coin", false, Coin},
        {"pickup", false, Pickup},
        {"powerup", false, Powerup},
        {"key", false, Key},
        {"heart", false, Heart},
        {"life", false, Life},
        {"invulnerable_loop", true, InvulnerableLoop},
        {"enemy_hurt", false, EnemyHurt},
        {"enemy_die", false, EnemyDie},
        {"boss_roar", false, BossRoar},
        {"boss_hurt", false, BossHurt},
        {"boss_die", false, BossDie},
        {"shoot", false, Shoot},
        {"laser", false, Laser},
        {"fire", false, Fire},
        {"cannon", false, Cannon},
        {"fuse", false, Fuse},
        {"fire_loop", true, FireLoop},
        {"swoop", false, Swoop},
    };
    // The arena effects follow the ones above in the order they come. They are moved out of their
    // list, which is not used again.
    for (Effect& effect : ArenaEffects::All()) {
        all.push_back(std::move(effect));
    }
    return all;
}

}  // namespace df::soundgen
