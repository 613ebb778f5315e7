/*
 * Plays a song into a clip in two stages. The Arranger first parses the chord lines and checks the
 * song's structure, then walks the section order and turns patterns into Tones with absolute start
 * times; Render then mixes those tones, folds the tail of a looping song and adds echo. Steps are
 * the common unit: patterns count from the start of their section, sectionStart moves them into
 * the song, and StepTime turns them into seconds. Mistakes throw, naming the place.
 */
#include "Sequencer.h"

#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>

#include "DrumKit.h"
#include "Echo.h"
#include "Notation.h"

namespace df::soundgen {

namespace {
constexpr double kSecondsPerMinute = 60.0;
constexpr int kNotesPerOctave = 12;
constexpr char kRest = '.';
// Each drum hit draws fresh noise, so repeated hats don't sound like one sample.
constexpr std::uint64_t kHitSeedStride = 7919;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// section points into the Song, and the Arranger keeps references to the song and label, so both
// must outlive it.
struct CompiledSection {
    const Section* section = nullptr;
    Notation::Line chordLine;
    std::vector<Notation::Chord> chords;  // one per word of chordLine
};

// Turns a song into the list of tones it plays, checking every word on the way.
class Arranger {
  public:
    Arranger(const Song& song, const std::string& label)
        : song_(song), label_(label), stepSeconds_(Sequencer::StepSeconds(song)) {
        CheckSong();
    }

    int TotalSteps() const {
        int steps = 0;
        for (const std::string& name : song_.order) {
            steps += sections_.at(name).chordLine.steps;
        }
        return steps;
    }

    std::vector<Tone> Arrange() {
        std::vector<Tone> tones;
        int sectionStart = 0;
        for (const std::string& name : song_.order) {
            const CompiledSection& section = sections_.at(name);
            for (const Part& part : song_.parts) {
                const auto pattern = part.patterns.find(name);
                // A part with no pattern for this section is silent here; time still moves on by
                // the section's chord line.
                if (pattern != part.patterns.end()) {
                    AddPart(part, section, pattern->second, sectionStart, tones);
                }
            }
            sectionStart += section.chordLine.steps;
        }
        return tones;
    }

  private:
    void CheckSong() {
        // This comes first because a zero stepsPerBar would turn off the parser's bar checks and
        // make BarOf divide by zero.
        if (song_.bpm <= 0.0 || song_.stepsPerBeat <= 0 || song_.stepsPerBar <= 0) {
            Fail(label_, "needs a positive tempo, steps per beat and steps per bar");
        }
        if (song_.channels != 1 && song_.channels != 2) {
            Fail(label_, "must be mono or stereo");
        }
        if (song_.order.empty()) {
            Fail(label_, "plays no sections");
        }
        for (const Section& section : song_.sections) {
            const std::string where = label_ + ", section " + section.name + " chords";
            CompiledSection compiled{
                &section, Notation::ParseTimed(section.chords, song_.stepsPerBar, where), {}};
            for (const Notation::Word& word : compiled.chordLine.words) {
                const auto chord = Notation::ParseChord(word.symbol);
                if (!chord) {
                    Fail(where + ", bar " + BarOf(word.step),
                         "'" + word.symbol + "' is not a chord");
                }
                // Pushed for each word in turn, so chords[i] belongs to words[i], which ChordAt
                // relies on.
                compiled.chords.push_back(*chord);
            }
            if (!sections_.emplace(section.name, std::move(compiled)).second) {
                Fail(label_, "has two sections named " + section.name);
            }
        }
        // After this loop the sections_.at calls in TotalSteps and Arrange cannot fail.
        for (const std::string& name : song_.order) {
            if (sections_.count(name) == 0) {
                Fail(label_, "plays section " + name + ", which it does not have");
            }
        }
        std::set<std::string> partNames;
        for (const Part& part : song_.parts) {
            if (!partNames.insert(part.name).second) {
                Fail(label_, "has two parts named " + part.name);
            }
            // Arrange looks patterns up by the names in the order, so a misspelt section would
            // otherwise go silent without a word.
            for (const auto& [name, pattern] : part.patterns) {
                if (sections_.count(name) == 0) {
                    Fail(label_ + ", part " + part.name,
                         "has a pattern for section " + name + ", which the song does not have");
                }
            }
        }
    }

    // Steps count from zero and bars from one: with 16 steps to a bar, step 15 is in bar 1 and
    // step 16 in bar 2.
    std::string BarOf(int step) const { return std::to_string(step / song_.stepsPerBar + 1); }

    double StepTime(int step) const {
        // Swing delays odd steps by a fraction of a step: with 0.2, step 3 plays at 3.2 steps and
        // step 4 stays at 4.
        const double late = step % 2 == 1 ? song_.swing : 0.0;
        return (step + late) * stepSeconds_;
    }

    // How many times a pattern repeats to fill its section.
    int Repeats(int patternSteps, int sectionSteps, const std::string& where) const {
        // The parsers refuse empty patterns, so patternSteps is at least 1. A 16-step pattern
        // fills 64 steps 4 times; one of 48 throws.
        if (sectionSteps % patternSteps != 0) {
            Fail(where, "lasts " + std::to_string(patternSteps) + " steps, which does not divide " +
                            "the section's " + std::to_string(sectionSteps));
        }
        return sectionSteps / patternSteps;
    }

    void AddPart(const Part& part, const CompiledSection& section, const std::string& pattern,
                 int sectionStart, std::vector<Tone>& tones) {
        const std::string where =
            label_ + ", part " + part.name + ", section " + section.section->name;
        const int sectionSteps = section.chordLine.steps;
        if (part.kind == PartKind::Drums) {
            const std::string hits = Notation::ParseHits(pattern, song_.stepsPerBar, where);
            const int repeats = Repeats(static_cast<int>(hits.size()), sectionSteps, where);
            for (int repeat = 0; repeat < repeats; ++repeat) {
                for (std::size_t i = 0; i < hits.size(); ++i) {
                    const int step = repeat * static_cast<int>(hits.size()) + static_cast<int>(i);
                    AddHit(part, hits[i], sectionStart + step, where + ", bar " + BarOf(step),
                           tones);
                }
            }
            return;
        }
        const Notation::Line line = Notation::ParseTimed(pattern, song_.stepsPerBar, where);
        const int repeats = Repeats(line.steps, sectionSteps, where);
        for (int repeat = 0; repeat < repeats; ++repeat) {
            for (const Notation::Word& word : line.words) {
                // A rest adds no tone, but its steps are already counted in the start of the words
                // after it.
                if (word.symbol.size() == 1 && word.symbol[0] == kRest) {
                    continue;
                }
                const int step = repeat * line.steps + word.step;
                const std::string place = where + ", bar " + BarOf(step);
                // A fresh copy of the part's voice, so what is changed for one note doesn't leak
                // into the next.
                Tone note = part.voice;
                note.at = StepTime(sectionStart + step);
                // A hold below 1 leaves a gap before the next note; swing moves the start but not
                // the length.
                note.length = word.steps * stepSeconds_ * part.hold;
                if (part.kind == PartKind::Melody) {
                    const auto pitch = Notation::ParsePitch(word.symbol);
                    if (!pitch) {
                        Fail(place, "'" + word.symbol + "' is not a note");
                    }
                    note.freq = Notation::Frequency(*pitch + section.section->transpose);
                    tones.push_back(std::move(note));
                } else {
                    // The chord is the one under the note's first step; a note held over a chord
                    // change keeps it.
                    AddFigureWord(part, ChordAt(section, step), section.section->transpose,
                                  word.symbol, note, place, tones);
                }
            }
        }
    }

    static const Notation::Chord& ChordAt(const CompiledSection& section, int step) {
        for (std::size_t i = 0; i < section.chordLine.words.size(); ++i) {
            const Notation::Word& word = section.chordLine.words[i];
            if (step >= word.step && step < word.step + word.steps) {
                return section.chords[i];
            }
        }
        return section.chords.back();
    }

    void AddFigureWord(const Part& part, const Notation::Chord& chord, int transpose,
                       const std::string& symbol, Tone note, const std::string& place,
                       std::vector<Tone>& tones) const {
        // Octave 3 over Am with no transpose gives (3 + 1) * 12 + 9 = 57, the same number
        // ParsePitch returns for A3.
        const int root = (part.octave + 1) * kNotesPerOctave + chord.root + transpose;
        if (symbol == "a") {
            note.freq = Notation::Frequency(root);
            note.arpeggio.assign(chord.intervals.begin(), chord.intervals.end());
            // A voice with its own arpStep keeps it; otherwise the arpeggio moves twice per step.
            if (note.arpStep <= 0.0) {
                note.arpStep = stepSeconds_ / 2.0;
            }
            tones.push_back(std::move(note));
            return;
        }
        if (symbol == "c") {
            // Scaling by one over the square root keeps the loudness close whatever the chord
            // size: about 0.58 for three notes, 0.5 for four.
            const double share = 1.0 / std::sqrt(static_cast<double>(chord.intervals.size()));
            for (const int interval : chord.intervals) {
                Tone voice = note;
                voice.freq = Notation::Frequency(root + interval);
                voice.gain *= share;
                voice.seed += static_cast<std::uint64_t>(interval);
                tones.push_back(std::move(voice));
            }
            return;
        }
        // A letter's place here is its index in intervals, so '3' is index 1: 4 semitones in A, 3
        // in Am.
        static const std::string kDegrees = "r357";
        const std::size_t degree = kDegrees.find(symbol[0]);
        int octaves = 0;
        bool known = degree != std::string::npos;
        // Each sign moves one octave: '5-' over a root of 57 ends up at 57 + 7 - 12 = 52, or E3.
        for (std::size_t i = 1; known && i < symbol.size(); ++i) {
            if (symbol[i] == '+' || symbol[i] == '-') {
                octaves += symbol[i] == '+' ? 1 : -1;
            } else {
                known = false;
            }
        }
        if (!known) {
            Fail(place, "'" + symbol + "' is not a chord tone (r, 3, 5, 7, a, c with + or -)");
        }
        // A '7' over a three-note chord has no fourth interval, so it becomes the root an octave
        // up.
        const int interval = degree < chord.intervals.size() ? chord.intervals[degree]
                                                             : chord.intervals[0] + kNotesPerOctave;
        note.freq = Notation::Frequency(root + interval + octaves * kNotesPerOctave);
        tones.push_back(std::move(note));
    }

    void AddHit(const Part& part, char letter, int step, const std::string& place,
                std::vector<Tone>& tones) {
        if (letter == kRest) {
            return;
        }
        const std::vector<Tone>* layers = DrumKit::Find(letter);
        if (layers == nullptr) {
            Fail(place, std::string("'") + letter + "' is not a drum");
        }
        const bool accent = std::isupper(static_cast<unsigned char>(letter)) != 0;
        // Counted over the whole song, so adding a hit changes the noise of the ones after it.
        // Layers of one hit share the offset and keep their own seed differences.
        ++hits_;
        for (const Tone& layer : *layers) {
            Tone hit = layer;
            // Added, not assigned, so a layer's own offset within the hit is kept.
            hit.at += StepTime(step);
            hit.gain *= part.voice.gain * (accent ? DrumKit::kAccent : 1.0);
            hit.pan = part.voice.pan;
            hit.seed += hits_ * kHitSeedStride;
            tones.push_back(std::move(hit));
        }
    }

    const Song& song_;
    const std::string& label_;
    double stepSeconds_;
    std::map<std::string, CompiledSection> sections_;
    std::uint64_t hits_ = 0;
};
}  // namespace

double Sequencer::StepSeconds(const Song& song) {
    // 120 beats a minute with 4 steps per beat gives 60 / 480 = 0.125 seconds.
    return kSecondsPerMinute / (song.bpm * song.stepsPerBeat);
}

int Sequencer::TotalSteps(const Song& song, const std::string& label) {
    return Arranger(song, label).TotalSteps();
}

Clip Sequencer::Render(const Song& song, const std::string& label) {
    Arranger arranger(song, label);
    const std::vector<Tone> tones = arranger.Arrange();
    // Taken from the step count, not the last tone, so closing rests keep their time.
    const std::size_t songFrames = Clip::FramesFor(arranger.TotalSteps() * StepSeconds(song));
    Clip clip(song.channels, songFrames);
    for (const Tone& tone : tones) {
        tone.Render(clip);
    }
    if (song.loops) {
        // Sound ringing past the end goes back into the loop, and before the echo, so the looped
        // echo works on the finished loop.
        clip.FoldTail(songFrames);
    }
    if (song.echoMix > 0.0) {
        const Echo echo(song.echoSteps * StepSeconds(song), song.echoFeedback, song.echoMix);
        if (song.loops) {
            echo.ApplyLooped(clip);
        } else {
            echo.ApplyWithTail(clip);
        }
    }
    return clip;
}

}  // namespace df::soundgen
