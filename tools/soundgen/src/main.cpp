// soundgen: synthesises every sound effect and music loop of the game into an output folder,
// with an index.json. It prints each file's length, loudness, peak and seam, and fails when a
// clip is silent, clips, misses its level or length, or does not loop cleanly.
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BossSounds.h"
#include "CallerEffects.h"
#include "Catalog.h"
#include "EffectLibrary.h"
#include "LateBossSounds.h"
#include "Mastering.h"
#include "MusicLibrary.h"
#include "PatrolEnemyEffects.h"
#include "PlatformFxSounds.h"
#include "RewardEffects.h"
#include "Sequencer.h"
#include "SpecialEnemyEffects.h"

namespace {
using namespace df::soundgen;

// Every tune plays at one loudness, so no screen is louder than the next, with its peaks a
// decibel under full scale.
constexpr double kMusicLufs = -16.0;
constexpr double kMusicLufsTolerance = 1.0;
constexpr double kMusicCeilingDbfs = -1.0;
// Every effect peaks at one level, with room left for the music and a second effect.
constexpr double kEffectPeakDbfs = -3.0;
// Any loop shorter than this wears out within a minute; each tune may ask for longer. No tune
// should grow past the most: it would only cost disk and build time.
constexpr double kMinLoopSeconds = 15.0;
constexpr double kMaxLoopSeconds = 180.0;

using Job = std::function<Catalog::Entry()>;

Catalog::Entry MakeEffect(const Effect& effect) {
    const std::string path = "sfx/" + effect.name + ".wav";
    Clip clip(1);
    try {
        clip = effect.render();
    } catch (const std::exception& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
    if (effect.loops) {
        Mastering::Loop(clip, kEffectPeakDbfs);
    } else {
        Mastering::OneShot(clip, kEffectPeakDbfs);
    }
    return Catalog::Make(path, clip, {.loops = effect.loops, .peakDbfs = kEffectPeakDbfs});
}

Catalog::Entry MakeSong(const Song& song) {
    const std::string path = "music/" + song.name + ".wav";
    // The sequencer names the file itself, with the part and bar, when the song is wrong.
    Clip clip = Sequencer::Render(song, path);
    if (!song.loops) {
        Mastering::OneShot(clip, kMusicCeilingDbfs);
    }
    Mastering::Tune(clip, kMusicLufs, kMusicCeilingDbfs);
    return Catalog::Make(
        path, clip,
        {.loops = song.loops,
         .minSeconds = song.loops ? std::max(kMinLoopSeconds, song.minSeconds) : song.minSeconds,
         .maxSeconds = song.loops ? kMaxLoopSeconds : 0.0,
         .lufs = kMusicLufs,
         .lufsTolerance = kMusicLufsTolerance});
}

// Runs the jobs on every core. Each clip depends on nothing but its own recipe, so the order
// they finish in cannot change a byte; results come back in the jobs' order.
std::vector<Catalog::Entry> RunAll(const std::vector<Job>& jobs) {
    std::vector<Catalog::Entry> entries(jobs.size());
    std::vector<std::exception_ptr> errors(jobs.size());
    std::atomic<std::size_t> taken{0};
    const auto work = [&] {
        // From the back, where the long tunes are, so no core is left with one at the end.
        for (std::size_t n = taken++; n < jobs.size(); n = taken++) {
            const std::size_t i = jobs.size() - 1 - n;
            try {
                entries[i] = jobs[i]();
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    const std::size_t workers =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, jobs.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
    return entries;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << "usage: soundgen <output-folder>\n";
        return 2;
    }
    try {
        std::vector<Job> jobs;
        std::vector<Effect> effects = EffectLibrary::All();
        for (Effect& effect : BossSounds::All()) {
            effects.push_back(std::move(effect));
        }
        for (Effect& effect : LateBossSounds::All()) {
            effects.push_back(std::move(effect));
        }
        for (Effect& effect : effects) {
            jobs.emplace_back([effect = std::move(effect)] { return MakeEffect(effect); });
        }
        for (Effect& effect : RewardEffects::All()) {
            jobs.emplace_back([effect = std::move(effect)] { return MakeEffect(effect); });
        }
        for (Effect& effect : PatrolEnemyEffects::All()) {
            jobs.emplace_back([effect = std::move(effect)] { return MakeEffect(effect); });
        }
        for (Effect& effect : SpecialEnemyEffects::All()) {
            jobs.emplace_back([effect = std::move(effect)] { return MakeEffect(effect); });
        }
        for (Effect& effect : PlatformFxSounds::All()) {
            jobs.emplace_back([effect = std::move(effect)] { return MakeEffect(effect); });
        }
        for (Effect& effect : CallerEffects::All()) {
            jobs.emplace_back([effect = std::move(effect)] { return MakeEffect(effect); });
        }
        for (Song& song : MusicLibrary::All()) {
            jobs.emplace_back([song = std::move(song)] { return MakeSong(song); });
        }
        Catalog catalog;
        for (Catalog::Entry& entry : RunAll(jobs)) {
            catalog.Add(std::move(entry));
        }
        std::cout << catalog.FiguresTable();
        const std::vector<std::string> problems = catalog.Problems();
        if (!problems.empty()) {
            for (const std::string& problem : problems) {
                std::cerr << "soundgen: " << problem << "\n";
            }
            std::cerr << "soundgen: " << problems.size()
                      << " generated clip(s) failed their checks; nothing was written\n";
            return 1;
        }
        catalog.Write(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "soundgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
