#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;

namespace df {

// The game's persistent key-value store (design.md "Persistent store", engine-facilities K):
// integer and text entries under case-sensitive keys, kept in `<directory>/store.db` (SQLite,
// one table, WAL journal, synchronous=FULL).
//
// Reads come from an in-memory map that mirrors the table. Writes change the map at once and
// reach the disk together, in one transaction, at the next flush: Flush(), Backup(), Close(),
// the destructor, or Tick() once the oldest unsaved write is 2 s old. Nothing here throws or
// crashes: a failure logs one clear line and the store keeps working from memory.
//
// Single-threaded, like the rest of the engine.
class PersistentStore {
  public:
    struct OpenResult {
        enum class Status {
            Opened,      // the existing store was loaded
            Created,     // there was no store yet: a new empty one was created
            Restored,    // the store was damaged, foreign or missing: the backup was restored
            Fresh,       // the store was damaged or foreign and no good backup exists: new store
            MemoryOnly,  // the disk cannot be used: values live in memory for this run only
        };
        Status status = Status::MemoryOnly;
        std::filesystem::path path;     // <directory>/store.db
        std::string damage;             // why the old file was not used; empty when it was fine
        std::filesystem::path movedTo;  // where the old file was moved; empty when it stayed
        int entries = 0;                // entries in the store once open
        std::string message;            // the log line that reported the outcome

        bool OnDisk() const { return status != Status::MemoryOnly; }
        explicit operator bool() const { return OnDisk(); }
    };

    // Seconds an unsaved write may wait before Tick() flushes it.
    static constexpr double kFlushDelaySeconds = 2.0;

    // A store with no file: values live in memory until Open() is called.
    PersistentStore() = default;
    // Flushes and closes.
    ~PersistentStore();
    PersistentStore(const PersistentStore&) = delete;
    PersistentStore& operator=(const PersistentStore&) = delete;

    // The process-wide store that game code uses. It starts as an in-memory store and lives
    // on disk once the engine calls Open() on it; it is flushed and closed at process exit.
    static PersistentStore& Instance();

    // Opens (or creates) `<directory>/store.db`, creating the directory if needed, and loads
    // the whole table. A store that was already open is flushed and closed first. A file that
    // is damaged or foreign is moved aside to `store.db.damaged-<n>` (never deleted), then the
    // backup is restored if it is good, else a fresh store is started. If the disk cannot be
    // used the store stays in memory (status MemoryOnly). Writes made before Open() and not
    // yet saved are applied on top of what was loaded.
    OpenResult Open(const std::filesystem::path& directory);
    // Flushes and closes the file; the values stay readable and writable in memory.
    // Returns false if unsaved writes could not be saved.
    bool Close();

    int GetInt(const std::string& key, int defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Saves every unsaved write in one transaction. Returns true when nothing is left
    // unsaved (also when there was nothing to save); false when the store has no file or
    // the save failed (the writes stay in memory and a later flush retries).
    bool Flush();
    // Called by the engine every frame with its real-time clock, in seconds. Flushes when
    // the oldest unsaved write is at least kFlushDelaySeconds old. A write is dated by the
    // last Tick() before it (by the next Tick() if there was none). The store reads no clock.
    void Tick(double realSecondsNow);
    // Flushes, then copies the database to `<directory>/store.backup.db` with SQLite's online
    // backup API (through a temporary file, so the previous backup survives a failed copy).
    // The engine calls it at each scene switch. Returns false (and logs) on failure.
    bool Backup();

    bool IsOnDisk() const { return db_ != nullptr; }
    // Whether the last save failed (its writes wait in memory for the next try), and whether
    // it failed because the disk is full.
    bool SaveFailing() const { return saveFailing_; }
    bool DiskFull() const { return diskFull_; }
    bool HasUnsavedChanges() const { return pendingClear_ || !pending_.empty(); }
    // Counts the changes to the values (writes, clears, opens): what a reader works out from
    // them every frame holds while it stays the same.
    std::uint64_t revision() const { return revision_; }
    std::size_t Count() const { return values_.size(); }
    // `<directory>/store.db` of the last Open(); empty before.
    const std::filesystem::path& Path() const { return dbPath_; }
    std::filesystem::path BackupPath() const;

  private:
    using Value = std::variant<int, std::string>;
    using Map = std::unordered_map<std::string, Value>;

    void Write(const std::string& key, std::optional<Value> value);
    void MarkDirty();
    bool OpenDisk(OpenResult& result);
    // Writes `pending_` inside the open transaction; SQLite's result code.
    int WritePending(std::string& error);
    bool Configure(bool createTable, std::string& error);
    void Report(OpenResult& result, bool warning, const std::string& message);

    Map values_;
    // Writes not yet on disk: a value to store, or nullopt to delete the key.
    std::unordered_map<std::string, std::optional<Value>> pending_;
    bool pendingClear_ = false;  // DeleteAll() since the last save
    std::uint64_t revision_ = 0;

    bool haveTick_ = false;
    double lastTick_ = 0.0;
    bool dirtyDated_ = false;
    double dirtySince_ = 0.0;
    bool saveFailing_ = false;  // the last save failed (logged once until a save succeeds)
    bool diskFull_ = false;     // ... because the disk is full

    sqlite3* db_ = nullptr;
    std::filesystem::path directory_;
    std::filesystem::path dbPath_;
};

}  // namespace df
