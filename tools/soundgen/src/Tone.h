#pragma once

#include <cstdint>
#include <vector>

#include "Clip.h"
#include "Envelope.h"
#include "Filter.h"
#include "Oscillator.h"

namespace df::soundgen {

// One synthesised sound: a wave with its pitch moves, envelope and filter. Effects layer a few
// of these; the sequencer makes one per note. Fields are in the order a sound is thought of,
// so they read well as designated initialisers.
struct Tone {
    Waveform wave = Waveform::Square;
    double duty = 0.5;
    double dutyEnd = -1.0;  // below zero: the duty stays put
    double freq = 440.0;
    double freqEnd = 0.0;               // zero: no sweep; else glides there along a pitch curve
    double sweepTime = 0.0;             // zero: the sweep lasts the whole sound
    std::vector<double> arpeggio = {};  // semitone offsets, one every arpStep seconds
    double arpStep = 0.0;
    bool arpLoop = true;        // false: rests on the last offset
    double vibratoDepth = 0.0;  // semitones
    double vibratoRate = 0.0;   // Hz
    double vibratoDelay = 0.0;
    double tremoloDepth = 0.0;  // share of the level it dips
    double tremoloRate = 0.0;
    double detune = 0.0;  // cents; above zero adds a second, detuned wave for width
    double length = 0.1;  // held time; the release follows
    Envelope envelope = {};
    FilterMode filter = FilterMode::None;
    double cutoff = 1000.0;
    double cutoffEnd = 0.0;  // zero: the cutoff stays put
    double resonance = 0.707;
    double gain = 1.0;
    double pan = 0.0;
    double at = 0.0;  // start within the clip, in seconds
    std::uint64_t seed = 1;

    double Duration() const { return envelope.End(length); }
    double End() const { return at + Duration(); }
    // Adds the sound into the clip, `offset` seconds later than `at`.
    void Render(Clip& clip, double offset = 0.0) const;
};

}  // namespace df::soundgen
