#include "platform/store/PersistentStore.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace df {
namespace fs = std::filesystem;

namespace {

// On-disk format. `type` says which value column holds the entry.
constexpr const char* kTable = "entries";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
constexpr int kTypeInt = 1;
constexpr int kTypeText = 2;
constexpr int kBusyTimeoutMs = 500;

const char* const kSiblings[] = {"-wal", "-shm", "-journal"};

PersistentStore* g_instance = nullptr;

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

std::string ErrorText(sqlite3* db, int rc) {
    if (db != nullptr && sqlite3_errcode(db) != SQLITE_OK) {
        return sqlite3_errmsg(db);
    }
    return sqlite3_errstr(rc);
}

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int PrepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        const int bytes = sqlite3_column_bytes(stmt_, column);
        return text == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(text),
                                             static_cast<std::size_t>(bytes));
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// SQLite's result code; `error` is set when it is not SQLITE_OK.
int ExecCode(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message != nullptr ? message : sqlite3_errstr(rc);
    }
    sqlite3_free(message);
    return rc;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    return ExecCode(db, sql, error) == SQLITE_OK;
}

// Makes the renames in `directory` durable (POSIX); elsewhere a no-op.
void SyncDirectory(const fs::path& directory) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)directory;
#endif
}

// The file is data, not code: whatever it holds must not run. No triggers or views from it, no
// functions from its schema, no writes that could corrupt it on purpose, and every page
// checked as it is read.
void MakeDefensive(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_exec(db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
}

// Opens a connection. `create` allows a new file. Checkpoint-on-close starts disabled, so
// that merely inspecting a file that turns out damaged does not write into it.
sqlite3* OpenConnection(const fs::path& path, bool create, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.string().c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = ErrorText(db, rc);
        sqlite3_close(db);
        return nullptr;
    }
    MakeDefensive(db);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return db;
}

void CloseConnection(sqlite3*& db) {
    if (db != nullptr) {
        sqlite3_close(db);
        db = nullptr;
    }
}

// Whether the file starts like an SQLite database that this SQLite can read and write (an empty
// file is an empty database); `reason` says why not. Checked before SQLite opens it: SQLite
// opens a -wal beside any file and rewrites its -shm index, and a file that is not a database
// should be moved aside exactly as found. A header from a newer SQLite (write or read version
// above 2, a schema format above 4) would open read-only or not at all: it is no store of ours
// either.
bool HasUsableHeader(const fs::path& path, std::string& reason) {
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    constexpr std::size_t kHeaderSize = 100;
    constexpr std::size_t kWriteVersion = 18;
    constexpr std::size_t kReadVersion = 19;
    constexpr std::size_t kSchemaFormat = 44;
    constexpr unsigned kNewestVersion = 2;  // 1 rollback journal, 2 WAL
    constexpr unsigned kNewestSchemaFormat = 4;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size == 0) {
        return !ec;
    }
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr) {
        return true;  // unreadable: let SQLite report why
    }
    unsigned char head[kHeaderSize] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got != sizeof head || std::memcmp(head, kMagic, sizeof kMagic) != 0) {
        reason = "file is not a database";
        return false;
    }
    const unsigned schema = (unsigned(head[kSchemaFormat]) << 24) |
                            (unsigned(head[kSchemaFormat + 1]) << 16) |
                            (unsigned(head[kSchemaFormat + 2]) << 8) | head[kSchemaFormat + 3];
    if (head[kWriteVersion] < 1 || head[kWriteVersion] > kNewestVersion || head[kReadVersion] < 1 ||
        head[kReadVersion] > kNewestVersion) {
        reason = "its header asks for file format " + std::to_string(head[kWriteVersion]) + "/" +
                 std::to_string(head[kReadVersion]) + ", which this game cannot write";
        return false;
    }
    // 0 is what a database without any table says.
    if (schema > kNewestSchemaFormat) {
        reason = "its header asks for schema format " + std::to_string(schema) +
                 ", which this game cannot read";
        return false;
    }
    return true;
}

// ---- Inspection ---------------------------------------------------------------------------

enum class Verdict {
    Good,      // a store of ours
    Empty,     // a database with nothing in it (e.g. created but never written): usable
    Damaged,   // not a database, corrupt, or a database of something else
    Unusable,  // could not be read for a reason that says nothing about the file (locked, I/O)
};

struct Inspection {
    Verdict verdict = Verdict::Unusable;
    std::string reason;
    bool foreign = false;  // a sound database, but not one of ours
};

// A reason fit for one log line: SQLite's integrity report spans many lines.
std::string OneLine(std::string text) {
    const std::string noise = "*** in database main ***";
    if (text.rfind(noise, 0) == 0) {
        text.erase(0, noise.size());
    }
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!out.empty() && out.back() != ' ') {
                out += "; ";
            }
        } else {
            out += c;
        }
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == ';')) {
        out.pop_back();
    }
    constexpr std::size_t kMax = 160;
    if (out.size() > kMax) {
        out.resize(kMax);
        out += "...";
    }
    return out;
}

// Failures of the machine (a lock, the disk, permissions, memory) say nothing about the file;
// any other failure of our own fixed statements means the file is not a store we can use.
bool IsMachineFailure(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_NOMEM:
        case SQLITE_PERM:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

Inspection FromError(sqlite3* db, int rc) {
    Inspection result;
    result.verdict = IsMachineFailure(rc) ? Verdict::Unusable : Verdict::Damaged;
    result.reason = OneLine(ErrorText(db, rc));
    return result;
}

Inspection Inspect(sqlite3* db) {
    {
        Statement check(db, "PRAGMA integrity_check");
        if (!check.Ok()) {
            return FromError(db, check.PrepareCode());
        }
        int rc = sqlite3_step(check.get());
        if (rc == SQLITE_ROW) {
            const std::string first = check.Text(0);
            if (first != "ok") {
                Inspection result;
                result.verdict = Verdict::Damaged;
                result.reason = "integrity check failed: " + OneLine(first);
                return result;
            }
            rc = sqlite3_step(check.get());
        }
        if (rc != SQLITE_DONE) {
            return FromError(db, rc);
        }
    }

    bool hasTable = false;
    std::vector<std::string> tables;
    bool anything = false;
    // A store of ours holds nothing that runs (triggers, views) and nothing on our table but
    // its key's own index; a table that is virtual is not ours either.
    std::string strange;
    {
        Statement schema(db, "SELECT type, name, tbl_name, sql FROM sqlite_master");
        if (!schema.Ok()) {
            return FromError(db, schema.PrepareCode());
        }
        int rc;
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            anything = true;
            const std::string type = schema.Text(0);
            const std::string name = schema.Text(1);
            const std::string table = schema.Text(2);
            if (type == "trigger" || type == "view") {
                strange = "it holds the " + type + " '" + name + "'";
            } else if (type == "table" && name == kTable) {
                hasTable = true;
                if (schema.Text(3).rfind("CREATE TABLE", 0) != 0) {
                    strange = "its table 'entries' is not a plain table";
                }
            } else if (type == "index" && table == kTable &&
                       name.rfind("sqlite_autoindex_", 0) != 0) {
                strange = "its table 'entries' has the index '" + name + "'";
            } else if (type == "table" && name.rfind("sqlite_", 0) != 0) {
                tables.push_back(name);
            }
        }
        if (rc != SQLITE_DONE) {
            return FromError(db, rc);
        }
    }
    if (!anything) {
        return {Verdict::Empty, "", false};
    }
    Inspection foreign{Verdict::Damaged, "", true};
    if (!strange.empty()) {
        foreign.reason = OneLine("a database of something else: " + strange);
        return foreign;
    }
    if (!hasTable) {
        foreign.reason = "a database of something else: it has no table 'entries'";
        if (!tables.empty()) {
            foreign.reason += " but";
            for (std::size_t i = 0; i < tables.size() && i < 5; ++i) {
                foreign.reason += (i == 0 ? " '" : ", '") + tables[i] + "'";
            }
            if (tables.size() > 5) {
                foreign.reason += ", ...";
            }
        }
        foreign.reason = OneLine(foreign.reason);
        return foreign;
    }

    // Our table must have exactly our columns (other tables beside it are tolerated: they are
    // not ours to judge).
    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    static const Column kColumns[] = {{"key", "TEXT", 1},
                                      {"type", "INTEGER", 0},
                                      {"int_value", "INTEGER", 0},
                                      {"text_value", "TEXT", 0}};
    Statement info(db, "PRAGMA table_info(entries)");
    if (!info.Ok()) {
        return FromError(db, info.PrepareCode());
    }
    std::size_t count = 0;
    bool match = true;
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (count < 4) {
            const Column& want = kColumns[count];
            std::string type = info.Text(2);
            for (char& c : type) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            if (info.Text(1) != want.name || type != want.type ||
                sqlite3_column_int(info.get(), 5) != want.pk) {
                match = false;
            }
        }
        ++count;
    }
    if (rc != SQLITE_DONE) {
        return FromError(db, rc);
    }
    if (!match || count != 4) {
        foreign.reason =
            "a database of something else: its table 'entries' does not have the columns "
            "key TEXT PRIMARY KEY, type INTEGER, int_value INTEGER, text_value TEXT";
        return foreign;
    }
    return {Verdict::Good, "", false};
}

// Reads the whole table. Rows of a shape we never write are skipped and counted.
template <typename Map>
bool LoadEntries(sqlite3* db, Map& out, int& skipped, std::string& error) {
    Statement select(db, "SELECT key, type, int_value, text_value FROM entries");
    if (!select.Ok()) {
        error = ErrorText(db, select.PrepareCode());
        return false;
    }
    out.clear();
    skipped = 0;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT ||
            sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
            ++skipped;
            continue;
        }
        const sqlite3_int64 type = sqlite3_column_int64(row, 1);
        if (type == kTypeInt && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v < INT_MIN || v > INT_MAX) {
                ++skipped;
                continue;
            }
            out.insert_or_assign(select.Text(0), static_cast<int>(v));
        } else if (type == kTypeText && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
            out.insert_or_assign(select.Text(0), select.Text(3));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        error = ErrorText(db, rc);
        return false;
    }
    return true;
}

// Best effort for a store that cannot be opened normally (say a read-only directory, where SQLite
// cannot create the WAL index): read the file as immutable so that this run, kept in memory,
// still has the saved progress. Changes are not saved, so a read that misses the very last
// commits (left in a -wal) loses nothing more.
template <typename Map>
void LoadImmutable(const fs::path& path, Map& out) {
    std::string uri = "file:";
    for (const char c : fs::absolute(path).generic_string()) {
        if (c == '?' || c == '#' || c == '%' || static_cast<unsigned char>(c) < 0x20) {
            static const char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                        nullptr) == SQLITE_OK;
    if (opened) {
        MakeDefensive(db);
    }
    if (opened && Inspect(db).verdict == Verdict::Good) {
        int skipped = 0;
        std::string ignored;
        if (!LoadEntries(db, out, skipped, ignored)) {
            out.clear();
        }
    }
    sqlite3_close(db);
}

// ---- Files ----------------------------------------------------------------------------------

constexpr int kMaxDamagedNumber = 100000;

// The main file ("") and the journal files SQLite keeps beside it.
std::vector<std::string> StoreParts() {
    std::vector<std::string> parts = {""};
    parts.insert(parts.end(), std::begin(kSiblings), std::end(kSiblings));
    return parts;
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return Exists(a) && Exists(b) && fs::equivalent(a, b, ec) && !ec;
}

// The number of a move aside that a kill interrupted: some of `file`'s parts already have a
// twin (a hard link) under `<file>.damaged-<n>`, and no other file sits under that number.
std::optional<int> InterruptedMove(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        const int n = std::atoi(name.c_str() + prefix.size());
        if (n <= 0 || n > kMaxDamagedNumber) {
            continue;
        }
        const fs::path target = WithSuffix(file, ".damaged-" + std::to_string(n));
        bool twin = false;
        bool clash = false;
        for (const std::string& part : StoreParts()) {
            const fs::path from = WithSuffix(file, part);
            const fs::path to = WithSuffix(target, part);
            if (SameFile(from, to)) {
                twin = true;
            } else if (Exists(from) && Exists(to)) {
                clash = true;
            }
        }
        if (twin && !clash) {
            return n;
        }
    }
    return std::nullopt;
}

// Moves `file` and its -wal/-shm/-journal siblings to `<file>.damaged-<n>`,
// `<file>.damaged-<n>-wal` and so on, all under one number (the first free for all of them). Only
// what exists is moved. Returns the new main path.
//
// A kill at any moment must not split the set across two numbers, so nothing is renamed: each
// file first gets a hard link under its new name, and only when all have one do the old names
// go, the main file's first (so no store is ever written while it shares its file with the copy
// set aside). The next run finds the number by the twins already made and finishes the move.
// Where the disk cannot link, the files are renamed instead.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::optional<int> number = InterruptedMove(file);
    for (int n = 1; !number; ++n) {
        if (n > kMaxDamagedNumber) {
            error = "no free name " + file.string() + ".damaged-<n>";
            return std::nullopt;
        }
        bool taken = false;
        for (const std::string& part : StoreParts()) {
            taken = taken || Exists(WithSuffix(file, ".damaged-" + std::to_string(n) + part));
        }
        if (!taken) {
            number = n;
        }
    }
    const fs::path target = WithSuffix(file, ".damaged-" + std::to_string(*number));
    std::error_code ec;
    std::vector<fs::path> linked;
    for (const std::string& part : StoreParts()) {
        const fs::path from = WithSuffix(file, part);
        const fs::path to = WithSuffix(target, part);
        if (!Exists(from) || SameFile(from, to)) {
            if (Exists(from)) {
                linked.push_back(from);
            }
            continue;
        }
        fs::create_hard_link(from, to, ec);
        if (!ec) {
            linked.push_back(from);
            continue;
        }
        fs::rename(from, to, ec);
        if (ec) {
            error = "could not move " + from.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    SyncDirectory(folder);
    // `linked` starts with the main file when it has one.
    for (const fs::path& old : linked) {
        fs::remove(old, ec);
        if (ec) {
            error = "could not remove the old name " + old.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    SyncDirectory(folder);
    return target;
}

// Removes a temporary database of ours and its journal files.
void RemoveTemporary(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* s : kSiblings) {
        fs::remove(WithSuffix(file, s), ec);
    }
}

// Copies database `source` into a new file `target` with the online backup API, by way of
// `<target>.tmp` and a rename, so `target` is either the old file or a complete copy. The copy
// is a plain rollback-journal database: one self-contained file.
bool CopyDatabase(sqlite3* source, const fs::path& target, std::string& error) {
    const fs::path temporary = WithSuffix(target, ".tmp");
    RemoveTemporary(temporary);
    sqlite3* dest = OpenConnection(temporary, true, error);
    if (dest == nullptr) {
        return false;
    }
    sqlite3_db_config(dest, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    bool ok = Exec(dest, "PRAGMA synchronous=FULL", error);
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
        if (backup == nullptr) {
            error = sqlite3_errmsg(dest);
            ok = false;
        } else {
            const int rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE) {
                error = ErrorText(dest, rc);
                ok = false;
            }
        }
    }
    if (ok) {
        ok = Exec(dest, "PRAGMA journal_mode=DELETE", error);
    }
    const int closeRc = sqlite3_close(dest);
    if (ok && closeRc != SQLITE_OK) {
        error = sqlite3_errstr(closeRc);
        ok = false;
    }
    if (ok) {
        std::error_code ec;
        fs::rename(temporary, target, ec);
        if (ec) {
            error = "could not rename " + temporary.string() + ": " + ec.message();
            ok = false;
        }
    }
    if (!ok) {
        RemoveTemporary(temporary);
        return false;
    }
    SyncDirectory(target.parent_path().empty() ? fs::path(".") : target.parent_path());
    return true;
}

std::string Entries(int n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

}  // namespace

// ---- PersistentStore ------------------------------------------------------------------------

PersistentStore::~PersistentStore() {
    try {
        Close();
    } catch (...) {
        // Logging may be what threw; there is nothing left to tell.
    }
}

PersistentStore& PersistentStore::Instance() {
    // Never destroyed: it is closed by an exit handler registered in Open(), after the log
    // has been used, so that the log still exists when the final flush reports.
    static PersistentStore* instance = [] {
        g_instance = new PersistentStore();
        return g_instance;
    }();
    return *instance;
}

fs::path PersistentStore::BackupPath() const {
    return directory_.empty() ? fs::path() : directory_ / "store.backup.db";
}

void PersistentStore::Report(OpenResult& result, bool warning, const std::string& message) {
    result.message = message;
    if (warning) {
        Log::Warning(message);
    } else {
        Log::Info(message);
    }
}

PersistentStore::OpenResult PersistentStore::Open(const fs::path& directory) {
    OpenResult result;
    ++revision_;
    try {
        Close();
        saveFailing_ = false;
        diskFull_ = false;
        directory_ = directory;
        dbPath_ = directory / "store.db";
        result.path = dbPath_;
        if (!OpenDisk(result)) {
            CloseConnection(db_);
            result.status = OpenResult::Status::MemoryOnly;
        }
        // Writes made before Open() (or left unsaved by a failed close) go on top.
        if (pendingClear_) {
            values_.clear();
        }
        for (const auto& [key, value] : pending_) {
            if (value) {
                values_.insert_or_assign(key, *value);
            } else {
                values_.erase(key);
            }
        }
        result.entries = static_cast<int>(values_.size());
    } catch (const std::exception& e) {
        CloseConnection(db_);
        result.status = OpenResult::Status::MemoryOnly;
        Report(result, true,
               "store: could not open " + dbPath_.string() + " (" + e.what() +
                   "); keeping progress in memory only for this run");
    }
    if (this == g_instance) {
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit([] {
                if (g_instance != nullptr) {
                    g_instance->Close();
                }
            });
        }
    }
    return result;
}

bool PersistentStore::OpenDisk(OpenResult& result) {
    using Status = OpenResult::Status;
    const std::string path = dbPath_.string();
    const fs::path backupPath = BackupPath();
    // What happened to the old file, for the one warning line.
    std::string what;
    bool movedMain = false;
    const auto memoryOnly = [&](const std::string& why) {
        const std::string kept =
            values_.empty() ? "" : " (its " + Entries(static_cast<int>(values_.size())) + ")";
        Report(result, true,
               (what.empty() ? "store: cannot use " + path + " (" + why + ")"
                             : what + "; then cannot use the file (" + why + ")") +
                   "; keeping progress" + kept +
                   " in memory only for this run, nothing will be saved");
        return false;
    };
    values_.clear();

    if (directory_.empty()) {
        return memoryOnly("no data directory given");
    }
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (!fs::is_directory(directory_)) {
        return memoryOnly("cannot create the directory " + directory_.string() +
                          (ec ? ": " + ec.message() : ""));
    }

    std::string error;
    int skipped = 0;

    if (Exists(dbPath_)) {
        if (!fs::is_regular_file(dbPath_, ec)) {
            return memoryOnly("it is not a regular file");
        }
        Inspection inspection{Verdict::Damaged, "", false};
        if (HasUsableHeader(dbPath_, inspection.reason)) {
            db_ = OpenConnection(dbPath_, false, error);
            inspection =
                db_ == nullptr ? Inspection{Verdict::Unusable, error, false} : Inspect(db_);
        }
        if (inspection.verdict == Verdict::Unusable) {
            CloseConnection(db_);
            LoadImmutable(dbPath_, values_);
            return memoryOnly(inspection.reason);
        }
        if (inspection.verdict != Verdict::Damaged) {
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            // Load first: a store that cannot be written still gives this run its progress.
            if (inspection.verdict == Verdict::Good && !LoadEntries(db_, values_, skipped, error)) {
                return memoryOnly(error);
            }
            if (sqlite3_db_readonly(db_, "main") == 1) {
                return memoryOnly("the file cannot be written");
            }
            if (!Configure(inspection.verdict == Verdict::Empty, error)) {
                return memoryOnly(error);
            }
            result.status = Status::Opened;
            result.entries = static_cast<int>(values_.size());
            Report(result, skipped > 0,
                   "store: opened " + path + " (" + Entries(result.entries) + ")" +
                       (skipped > 0 ? "; ignored " + Entries(skipped) + " of unknown shape" : ""));
            return true;
        }
        // Damaged or foreign: move it aside untouched (no checkpoint on close).
        CloseConnection(db_);
        result.damage = inspection.reason;
        const std::optional<fs::path> moved = MoveAside(dbPath_, error);
        what = "store: " + path +
               (inspection.foreign ? " is not a Dartfall store (" : " is damaged (") +
               inspection.reason + ")";
        if (!moved) {
            // It cannot be moved, so it cannot be replaced: play from the backup in memory.
            std::string backupNote = "no good backup";
            std::string ignored;
            if (Exists(backupPath) && HasUsableHeader(backupPath, ignored)) {
                sqlite3* backup = OpenConnection(backupPath, false, ignored);
                if (backup != nullptr && Inspect(backup).verdict == Verdict::Good &&
                    LoadEntries(backup, values_, skipped, ignored)) {
                    backupNote = "loaded the backup of " + Entries(int(values_.size()));
                }
                CloseConnection(backup);
            }
            Report(result, true,
                   what + " but cannot be moved aside (" + error + "); " + backupNote +
                       ", keeping progress in memory only for this run");
            return false;
        }
        result.movedTo = *moved;
        movedMain = true;
        what += "; moved it to " + moved->string();
    } else {
        // No store. Leftover journal files without their database would be applied to (or
        // deleted by SQLite from) a new file: move them aside first.
        bool orphans = false;
        for (const char* s : kSiblings) {
            orphans = orphans || Exists(WithSuffix(dbPath_, s));
        }
        if (orphans) {
            const std::optional<fs::path> moved = MoveAside(dbPath_, error);
            if (!moved) {
                return memoryOnly("left-over journal files cannot be moved aside: " + error);
            }
            Log::Warning("store: moved left-over journal files of the missing " + path + " to " +
                         moved->string() + "-*");
        }
        if (Exists(backupPath)) {
            result.damage = "missing";
            what = "store: " + path + " is missing";
        }
    }

    // Restore the backup if it is good.
    bool restored = false;
    if (Exists(backupPath)) {
        sqlite3* backup = nullptr;
        Inspection inspection{Verdict::Damaged, "", false};
        if (HasUsableHeader(backupPath, inspection.reason)) {
            backup = OpenConnection(backupPath, false, error);
            if (backup == nullptr) {
                inspection = {Verdict::Unusable, error, false};
            } else {
                inspection = Inspect(backup);
            }
        }
        if (inspection.verdict == Verdict::Good || inspection.verdict == Verdict::Empty) {
            if (CopyDatabase(backup, dbPath_, error)) {
                restored = true;
            } else {
                what +=
                    "; could not restore the backup " + backupPath.string() + " (" + error + ")";
            }
            CloseConnection(backup);
        } else {
            CloseConnection(backup);
            what += "; the backup " + backupPath.string() + " is unusable too (" +
                    inspection.reason + ")";
            if (inspection.verdict == Verdict::Damaged) {
                const std::optional<fs::path> moved = MoveAside(backupPath, error);
                what += moved ? ", moved it to " + moved->string()
                              : ", and it cannot be moved aside (" + error + ")";
            }
        }
    }

    const bool recovering = !what.empty();
    if (restored) {
        db_ = OpenConnection(dbPath_, false, error);
        if (db_ == nullptr) {
            return memoryOnly("restored the backup but cannot open it: " + error);
        }
        const Inspection check = Inspect(db_);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (check.verdict == Verdict::Damaged || check.verdict == Verdict::Unusable ||
            !Configure(check.verdict == Verdict::Empty, error) ||
            !LoadEntries(db_, values_, skipped, error)) {
            return memoryOnly("restored the backup but cannot read it: " +
                              (check.reason.empty() ? error : check.reason));
        }
        result.status = Status::Restored;
        result.entries = static_cast<int>(values_.size());
        Report(result, true,
               what + (movedMain ? " and restored" : "; restored") + " the backup of " +
                   Entries(result.entries) + (movedMain ? "" : " from " + backupPath.string()));
        return true;
    }

    // A new, empty store.
    if (Exists(dbPath_)) {
        // The restore failed half-way; whatever is there is not trusted.
        if (!MoveAside(dbPath_, error)) {
            return memoryOnly(error);
        }
    }
    db_ = OpenConnection(dbPath_, true, error);
    if (db_ == nullptr) {
        return memoryOnly(error);
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!Configure(true, error)) {
        return memoryOnly(error);
    }
    values_.clear();
    result.entries = 0;
    if (recovering) {
        result.status = Status::Fresh;
        Report(result, true, what + "; no good backup, starting a fresh store");
    } else {
        result.status = Status::Created;
        Report(result, false, "store: created " + path);
    }
    return true;
}

bool PersistentStore::Configure(bool createTable, std::string& error) {
    {
        Statement mode(db_, "PRAGMA journal_mode=WAL");
        if (!mode.Ok()) {
            error = ErrorText(db_, mode.PrepareCode());
            return false;
        }
        const int rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) {
            error = ErrorText(db_, rc);
            return false;
        }
        const std::string now = mode.Text(0);
        if (now != "wal") {
            Log::Warning("store: " + dbPath_.string() + " cannot use a WAL journal here (mode is " +
                         now + "); saving still works");
        }
    }
    if (!Exec(db_, "PRAGMA synchronous=FULL", error)) {
        return false;
    }
    return !createTable || Exec(db_, kCreateTable, error);
}

bool PersistentStore::Close() {
    bool ok = true;
    if (db_ != nullptr) {
        ok = Flush();
        if (!ok) {
            Log::Error("store: closing " + dbPath_.string() + " with unsaved changes; they stay " +
                       "in memory only");
        }
        const int rc = sqlite3_close(db_);
        if (rc != SQLITE_OK) {
            Log::Error("store: closing " + dbPath_.string() + " failed (" + sqlite3_errstr(rc) +
                       ")");
        }
        db_ = nullptr;
    }
    return ok;
}

// ---- Values ---------------------------------------------------------------------------------

int PersistentStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PersistentStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

bool PersistentStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PersistentStore::SetInt(const std::string& key, int value) {
    Write(key, Value(value));
}

void PersistentStore::SetString(const std::string& key, std::string value) {
    Write(key, Value(std::move(value)));
}

void PersistentStore::DeleteKey(const std::string& key) {
    Write(key, std::nullopt);
}

void PersistentStore::DeleteAll() {
    ++revision_;
    MarkDirty();
    values_.clear();
    pending_.clear();
    pendingClear_ = true;
}

void PersistentStore::Write(const std::string& key, std::optional<Value> value) {
    ++revision_;
    const auto it = values_.find(key);
    if (value) {
        if (it != values_.end() && it->second == *value) {
            return;  // the map (and so the disk or a pending write) already holds it
        }
    } else if (it == values_.end()) {
        return;  // nothing to delete
    }
    MarkDirty();
    if (value) {
        values_.insert_or_assign(key, *value);
    } else {
        values_.erase(it);
    }
    pending_.insert_or_assign(key, std::move(value));
}

void PersistentStore::MarkDirty() {
    if (!HasUnsavedChanges()) {
        dirtyDated_ = haveTick_;
        dirtySince_ = lastTick_;
    }
}

// ---- Flushing and backup --------------------------------------------------------------------

void PersistentStore::Tick(double realSecondsNow) {
    if (!std::isfinite(realSecondsNow)) {
        return;
    }
    haveTick_ = true;
    lastTick_ = realSecondsNow;
    if (!HasUnsavedChanges()) {
        return;
    }
    if (!dirtyDated_ || realSecondsNow < dirtySince_) {
        // First tick after writes made before any tick, or the clock went back: date them now.
        dirtyDated_ = true;
        dirtySince_ = realSecondsNow;
    }
    if (realSecondsNow - dirtySince_ >= kFlushDelaySeconds && !Flush()) {
        dirtySince_ = realSecondsNow;  // retry after another delay, not every frame
    }
}

bool PersistentStore::Flush() {
    if (!HasUnsavedChanges()) {
        return true;
    }
    if (db_ == nullptr) {
        return false;
    }
    std::string error;
    int rc = SQLITE_OK;
    try {
        rc = ExecCode(db_, "BEGIN IMMEDIATE", error);
        if (rc == SQLITE_OK && pendingClear_) {
            rc = ExecCode(db_, "DELETE FROM entries", error);
        }
        if (rc == SQLITE_OK && !pending_.empty()) {
            rc = WritePending(error);
        }
        if (rc == SQLITE_OK) {
            rc = ExecCode(db_, "COMMIT", error);
        }
    } catch (const std::exception& e) {
        error = e.what();
        rc = SQLITE_NOMEM;
    }
    if (rc != SQLITE_OK) {
        if (sqlite3_get_autocommit(db_) == 0) {
            std::string ignored;
            Exec(db_, "ROLLBACK", ignored);
        }
        const bool full = (rc & 0xff) == SQLITE_FULL;
        if (!saveFailing_ || full != diskFull_) {
            Log::Error("store: could not save to " + dbPath_.string() + " (" +
                       (full ? "the disk is full" : error) +
                       "); the changes stay in memory and saving will be retried");
        }
        saveFailing_ = true;
        diskFull_ = full;
        return false;
    }
    pending_.clear();
    pendingClear_ = false;
    // Keep the WAL small: a WAL that grows to SQLite's own checkpoint size fills a small disk
    // again right after space returns. A checkpoint that fails (no room to grow the file)
    // loses nothing; the commit is in the WAL and the next one tries again.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (saveFailing_) {
        saveFailing_ = false;
        diskFull_ = false;
        Log::Info("store: saving to " + dbPath_.string() + " works again");
    }
    return true;
}

int PersistentStore::WritePending(std::string& error) {
    Statement put(db_,
                  "INSERT OR REPLACE INTO entries(key, type, int_value, text_value) "
                  "VALUES(?, ?, ?, ?)");
    Statement remove(db_, "DELETE FROM entries WHERE key = ?");
    if (!put.Ok() || !remove.Ok()) {
        error = sqlite3_errmsg(db_);
        return put.Ok() ? remove.PrepareCode() : put.PrepareCode();
    }
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* stmt = value ? put.get() : remove.get();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (value) {
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(stmt, 2, kTypeInt);
                sqlite3_bind_int(stmt, 3, *i);
                sqlite3_bind_null(stmt, 4);
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_int(stmt, 2, kTypeText);
                sqlite3_bind_null(stmt, 3);
                sqlite3_bind_text64(stmt, 4, text.data(), text.size(), SQLITE_TRANSIENT,
                                    SQLITE_UTF8);
            }
        }
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            error = ErrorText(db_, rc);
            return rc == SQLITE_ROW ? SQLITE_ERROR : rc;
        }
    }
    return SQLITE_OK;
}

bool PersistentStore::Backup() {
    if (db_ == nullptr) {
        return false;
    }
    Flush();  // a failed flush is logged; the backup still copies what is on disk
    std::string error;
    bool ok = false;
    try {
        ok = CopyDatabase(db_, BackupPath(), error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!ok) {
        Log::Error("store: could not back up " + dbPath_.string() + " to " + BackupPath().string() +
                   " (" + error + ")");
    }
    return ok;
}

}  // namespace df
