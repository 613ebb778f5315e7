// The game's tunes as shipped: long enough for where they play, built of sections.
#include "MusicLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "LoudnessMeter.h"
#include "Sequencer.h"

namespace df::soundgen {
namespace {

// Keys the tunes by name for lookup. The key is copied from the song before the song is moved into
// the map, and a second song of the same name would be dropped.
std::map<std::string, Song> Songs() {
    std::map<std::string, Song> songs;
    for (Song& song : MusicLibrary::All()) {
        songs.emplace(song.name, std::move(song));
    }
    return songs;
}

// Length of one time through the order, worked out from the step count without rendering any
// sound.
double Seconds(const Song& song) {
    return Sequencer::TotalSteps(song, song.name) * Sequencer::StepSeconds(song);
}

TEST(MusicLibraryTest, EachTuneRunsLongEnoughForWhereItPlays) {
    const std::map<std::string, Song> songs = Songs();
    const struct {
        const char* name;
        double seconds;  // before it comes round again
        std::size_t sections;
    } cases[] = {
        {"forest", 90.0, 3}, {"desert", 90.0, 3},        {"lava", 90.0, 3}, {"boss", 60.0, 3},
        {"menu", 60.0, 3},   {"world_chooser", 60.0, 3}, {"map", 60.0, 3},
    };
    for (const auto& c : cases) {
        // A tune missing from the library makes at() throw, which fails the test.
        const Song& song = songs.at(c.name);
        EXPECT_GE(Seconds(song), c.seconds) << c.name;
        // The generator holds the file to the same length.
        EXPECT_GE(song.minSeconds, c.seconds) << c.name;
        // A set counts each section once however often it is played, so an order of A, A, B would
        // count as two.
        const std::set<std::string> heard(song.order.begin(), song.order.end());
        EXPECT_GE(heard.size(), c.sections) << c.name;
    }
}

TEST(MusicLibraryTest, TheBossTuneRisesInItsSecondHalf) {
    const Clip clip = Sequencer::Render(Songs().at("boss"), "boss");
    const std::size_t half = clip.Frames() / 2;
    // Both start with no frames and take the clip's channel count, so the halves are measured the
    // same way as the whole.
    Clip first(clip.Channels());
    Clip second(clip.Channels());
    for (std::size_t frame = 0; frame < clip.Frames(); ++frame) {
        Clip& into = frame < half ? first : second;
        // Adds one empty frame and then fills it, so each half grows in step with the copy. With
        // an odd length the second half gets the extra frame.
        into.Grow(into.Frames() + 1);
        for (int channel = 0; channel < clip.Channels(); ++channel) {
            into.At(into.Frames() - 1, channel) = clip.At(frame, channel);
        }
    }
    EXPECT_GT(LoudnessMeter::Integrated(second), LoudnessMeter::Integrated(first) + 1.0);
}

}  // namespace
}  // namespace df::soundgen
