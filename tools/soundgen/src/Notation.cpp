/*
 * Turns the text of a tune into steps, pitches, chords and frequencies. The two line parsers split
 * their text and feed a BarCounter, which checks bar lengths and throws with the place and bar
 * number. They leave the symbols unread, so a misspelt note passes here and shows up when it
 * reaches ParsePitch or ParseChord. Those two return nullopt instead of throwing, because they
 * don't know where in the song the name stood. No state outlives a call apart from the constant
 * chord table.
 */
#include "Notation.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace df::soundgen {

namespace {
constexpr int kNotesPerOctave = 12;
constexpr int kConcertA = 69;
constexpr double kConcertAHz = 440.0;
// No word in a tune is longer than this; a bigger number is a typo.
constexpr int kMaxWordSteps = 1024;
constexpr int kLowestOctave = -1;
constexpr int kHighestOctave = 9;

// The words are views into text, so they last only as long as the caller's characters do.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])) == 0) {
            ++end;
        }
        if (end > at) {
            words.push_back(text.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

// Counts steps bar by bar and names the bar in any complaint.
class BarCounter {
  public:
    BarCounter(int stepsPerBar, const std::string& where)
        : stepsPerBar_(stepsPerBar), where_(where) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(where_ + ", bar " + std::to_string(bar_) + ": " + what);
    }
    void Add(int steps) { inBar_ += steps; }
    void EndBar() {
        // With a stepsPerBar of zero the check is skipped, but bars are still numbered for Fail.
        if (stepsPerBar_ > 0 && inBar_ != stepsPerBar_) {
            Fail("holds " + std::to_string(inBar_) + " steps where a bar has " +
                 std::to_string(stepsPerBar_));
        }
        inBar_ = 0;
        ++bar_;
    }
    bool BarEmpty() const { return inBar_ == 0; }

  private:
    int stepsPerBar_;
    // A reference, so the caller's string has to outlive the counter.
    const std::string& where_;
    int bar_ = 1;
    int inBar_ = 0;
};

int PitchClass(char letter) {
    constexpr std::array<int, 7> kFromA = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return kFromA[static_cast<std::size_t>(letter - 'A')];
}

// Reads the letter and accidental at the front of a name; returns the pitch class and the
// length read.
std::optional<std::pair<int, std::size_t>> ParseNoteLetter(std::string_view name) {
    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int pitchClass = PitchClass(name[0]);
    std::size_t used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        pitchClass += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding an octave first keeps a flat C from going negative: Cb is 0 - 1 = -1, which becomes
    // 11, while B# is 12 and wraps to 0.
    return std::pair{(pitchClass + kNotesPerOctave) % kNotesPerOctave, used};
}
}  // namespace

Notation::Line Notation::ParseTimed(std::string_view text, int stepsPerBar,
                                    const std::string& where) {
    Line line;
    BarCounter bars(stepsPerBar, where);
    for (const std::string_view word : SplitWords(text)) {
        if (word == "|") {
            bars.EndBar();
            continue;
        }
        const std::size_t colon = word.find(':');
        const std::string_view symbol = word.substr(0, colon);
        int steps = 1;
        if (colon != std::string_view::npos) {
            const std::string_view count = word.substr(colon + 1);
            const auto [end, error] =
                std::from_chars(count.data(), count.data() + count.size(), steps);
            // Characters left after the number count as an error too, so 'C4:2x' is refused rather
            // than read as 2.
            if (error != std::errc() || end != count.data() + count.size() || steps <= 0 ||
                steps > kMaxWordSteps) {
                bars.Fail("'" + std::string(word) + "' has a bad length");
            }
        }
        if (symbol.empty()) {
            bars.Fail("'" + std::string(word) + "' has no symbol");
        }
        if (symbol == "-") {
            if (line.words.empty()) {
                bars.Fail("'-' has nothing before it to hold");
            }
            // A hold may follow a bar line: 'C4:4 | -:4' gives one word of 8 steps, while the bar
            // counter still sees 4 in each bar.
            line.words.back().steps += steps;
        } else {
            line.words.push_back({std::string(symbol), line.steps, steps});
        }
        line.steps += steps;
        bars.Add(steps);
    }
    if (line.words.empty()) {
        bars.Fail("is empty");
    }
    // The last bar may end with or without '|'. Without this call a short last bar would slip
    // through.
    if (!bars.BarEmpty()) {
        bars.EndBar();
    }
    return line;
}

std::string Notation::ParseHits(std::string_view text, int stepsPerBar, const std::string& where) {
    std::string hits;
    BarCounter bars(stepsPerBar, where);
    // A character is one step here, so there are no lengths or holds, and '-' would be kept as a
    // hit like any other.
    for (const char c : text) {
        if (c == '|') {
            bars.EndBar();
        } else if (std::isspace(static_cast<unsigned char>(c)) == 0) {
            hits.push_back(c);
            bars.Add(1);
        }
    }
    if (hits.empty()) {
        bars.Fail("is empty");
    }
    if (!bars.BarEmpty()) {
        bars.EndBar();
    }
    return hits;
}

std::optional<int> Notation::ParsePitch(std::string_view name) {
    const auto letter = ParseNoteLetter(name);
    if (!letter) {
        return std::nullopt;
    }
    const auto [pitchClass, used] = *letter;
    // The accidental may cross an octave: Cb4 is B3, B#3 is C4.
    const int shift = name[0] == 'C' && used == 2 && name[1] == 'b'   ? -kNotesPerOctave
                      : name[0] == 'B' && used == 2 && name[1] == '#' ? kNotesPerOctave
                                                                      : 0;
    const std::string_view digits = name.substr(used);
    int octave = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), octave);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        octave < kLowestOctave || octave > kHighestOctave) {
        return std::nullopt;
    }
    // C4 is (4 + 1) * 12 + 0 = 60. For Cb4 the wrapped pitch class is 11 and shift is -12, so 60 +
    // 11 - 12 = 59, the same as B3.
    return (octave + 1) * kNotesPerOctave + pitchClass + shift;
}

std::optional<Notation::Chord> Notation::ParseChord(std::string_view name) {
    const auto letter = ParseNoteLetter(name);
    if (!letter) {
        return std::nullopt;
    }
    struct Quality {
        std::string_view suffix;
        std::vector<int> intervals;
    };
    static const std::vector<Quality> kQualities = {
        {"", {0, 4, 7}},       {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},    {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},
    };
    const std::string_view suffix = name.substr(letter->second);
    for (const Quality& quality : kQualities) {
        // The whole rest of the name must match, so table order doesn't matter: 'Am7' leaves 'm7',
        // which can't be taken for 'm'.
        if (quality.suffix == suffix) {
            return Chord{letter->first, quality.intervals};
        }
    }
    return std::nullopt;
}

double Notation::Frequency(int midiNote) {
    // Twelve notes double the frequency: note 81 gives 880 Hz, and note 60 gives 440 * 2^(-9/12),
    // about 261.6 Hz.
    return kConcertAHz * std::exp2(static_cast<double>(midiNote - kConcertA) / kNotesPerOctave);
}

double Notation::Frequency(std::string_view name) {
    const auto pitch = ParsePitch(name);
    if (!pitch) {
        throw std::runtime_error("'" + std::string(name) + "' is not a note");
    }
    return Frequency(*pitch);
}

}  // namespace df::soundgen
