/*
 * Turns one Tone into samples and mixes them into a clip that may already hold other sounds. Each
 * frame runs from pitch through the oscillators and the filter to the envelope and tremolo before
 * it is added. The oscillators and the filter live for a single Render call and carry their state
 * from frame to frame, so frames have to be made in order.
 */
#include "Tone.h"

#include <algorithm>
#include <cmath>

namespace df::soundgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kSemitonesPerOctave = 12.0;
constexpr double kCentsPerOctave = 1200.0;
// Vibrato eases in over this long rather than starting at full depth.
constexpr double kVibratoRamp = 0.15;
// The second wave of a detuned pair starts elsewhere in its noise, or it would only double.
constexpr std::uint64_t kDetuneSeedOffset = 0x5851F42D4C957F2DULL;
}  // namespace

void Tone::Render(Clip& clip, double offset) const {
    const double duration = Duration();
    const std::size_t first = Clip::FramesFor(at + offset);
    const std::size_t frames = Clip::FramesFor(duration);
    // Leaves before Grow, so a sound too short for one frame does not lengthen the clip to its
    // start time.
    if (frames == 0) {
        return;
    }
    clip.Grow(first + frames);
    const Clip::PanGains gains = clip.Pan(pan);

    Oscillator main(wave, seed);
    Oscillator second(wave, seed + kDetuneSeedOffset);
    Filter shaper(filter, resonance);
    const double sweepSpan = sweepTime > 0.0 ? sweepTime : duration;
    // As a ratio the sweep covers equal musical intervals in equal times: from 2200 Hz to 700 Hz
    // it passes about 1241 Hz halfway, not 1450. With a sweepTime shorter than the sound, the
    // pitch then rests on freqEnd.
    const double sweepRatio = freqEnd > 0.0 ? freqEnd / freq : 1.0;
    const double cutoffRatio = cutoffEnd > 0.0 ? cutoffEnd / cutoff : 1.0;
    const double detuneRatio = std::exp2(detune / kCentsPerOctave);

    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / Clip::kSampleRate;
        const double progress = t / duration;

        double frequency = freq;
        if (sweepRatio != 1.0) {
            frequency *= std::pow(sweepRatio, std::min(t / sweepSpan, 1.0));
        }
        double semitones = 0.0;
        if (!arpeggio.empty() && arpStep > 0.0) {
            auto index = static_cast<std::size_t>(t / arpStep);
            // With three offsets and an arpStep of 0.05, t = 0.16 gives index 3, which wraps to 0
            // or rests on 2.
            index = arpLoop ? index % arpeggio.size() : std::min(index, arpeggio.size() - 1);
            semitones += arpeggio[index];
        }
        if (vibratoDepth > 0.0 && t >= vibratoDelay) {
            const double since = t - vibratoDelay;
            const double depth = vibratoDepth * std::min(since / kVibratoRamp, 1.0);
            semitones += depth * std::sin(kTwoPi * vibratoRate * since);
        }
        if (semitones != 0.0) {
            frequency *= std::exp2(semitones / kSemitonesPerOctave);
        }

        const double width = dutyEnd >= 0.0 ? duty + (dutyEnd - duty) * progress : duty;
        double sample = main.Next(frequency, width);
        if (detune > 0.0) {
            // Averaging keeps the pair within the range of a single wave.
            sample = 0.5 * (sample + second.Next(frequency * detuneRatio, width));
        }
        if (filter != FilterMode::None) {
            const double c = cutoffRatio != 1.0 ? cutoff * std::pow(cutoffRatio, progress) : cutoff;
            sample = shaper.Process(sample, c);
        }

        double level = envelope.Level(t, length) * gain;
        if (tremoloDepth > 0.0) {
            // Starts at full level; a depth of 0.7 dips to 0.3 and back.
            level *= 1.0 - tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * tremoloRate * t));
        }
        clip.Mix(first + i, sample * level, gains);
    }
}

}  // namespace df::soundgen
