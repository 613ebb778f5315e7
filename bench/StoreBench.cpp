// The persistent store's costs on the frame thread: reads and writes (memory only), a flush
// (one transaction, fsync'd: synchronous=FULL), a backup (scene switches) and an open.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/PersistentStore.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
  public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "dartfall-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
        df::Log::SetConsoleLevel(df::Log::Level::Error);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
        df::Log::SetConsoleLevel(df::Log::Level::Info);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A store like the game's: a few hundred keys (levels, scrolls, characters, timers).
void Fill(df::PersistentStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        store.SetInt("AteScroll" + std::to_string(i), i);
    }
    store.SetString("choosenCharacterID", "Hero");
    store.Flush();
}

void BM_StoreGetInt(benchmark::State& state) {
    BenchDir dir;
    df::PersistentStore store;
    store.Open(dir.path());
    Fill(store, 300);
    const std::string key = "AteScroll150";
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(key, 0));
    }
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreSetInt(benchmark::State& state) {
    BenchDir dir;
    df::PersistentStore store;
    store.Open(dir.path());
    Fill(store, 300);
    int v = 0;
    for (auto _ : state) {
        store.SetInt("Coins", ++v);
    }
    store.DeleteAll();
}
BENCHMARK(BM_StoreSetInt);

// A flush of N changed keys: one transaction and one fsync of the WAL.
void BM_StoreFlush(benchmark::State& state) {
    BenchDir dir;
    df::PersistentStore store;
    store.Open(dir.path());
    Fill(store, 300);
    int v = 0;
    for (auto _ : state) {
        ++v;
        for (int i = 0; i < state.range(0); ++i) {
            store.SetInt("AteScroll" + std::to_string(i), v);
        }
        store.Flush();
    }
}
BENCHMARK(BM_StoreFlush)->Arg(1)->Arg(10)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_StoreBackup(benchmark::State& state) {
    BenchDir dir;
    df::PersistentStore store;
    store.Open(dir.path());
    Fill(store, 300);
    for (auto _ : state) {
        store.Backup();
    }
}
BENCHMARK(BM_StoreBackup)->Unit(benchmark::kMillisecond);

void BM_StoreOpen(benchmark::State& state) {
    BenchDir dir;
    {
        df::PersistentStore store;
        store.Open(dir.path());
        Fill(store, 300);
    }
    for (auto _ : state) {
        df::PersistentStore store;
        benchmark::DoNotOptimize(store.Open(dir.path()).entries);
    }
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMillisecond);

}  // namespace
