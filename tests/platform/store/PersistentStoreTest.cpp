/*
 * Exercises the key-value store against real SQLite files in a temporary directory. The store
 * works from memory: reads and writes go there, and Flush(), Tick(), Close(), Backup() or the
 * destructor carry changes to disk, so the tests open a second store on the same directory to see
 * what was saved. The recovery tests plant a damaged, foreign or half-moved file, call Open() and
 * check three things: the status returned, the log's single warning, and that the old bytes
 * survive under a numbered name. Low-level checks go through SQL on the file, bypassing the class
 * under test.
 */
#include "platform/store/PersistentStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FullDisk.h"

#include "platform/store/StoreTestSupport.h"

namespace df {
namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using Status = PersistentStore::OpenResult::Status;
using test::LogCapture;
using test::TempDir;

// Opens a store in `dir` and expects it on disk.
std::unique_ptr<PersistentStore> OpenStore(const fs::path& dir) {
    auto store = std::make_unique<PersistentStore>();
    // Open() does not throw on trouble but reports it in its result, so the helper turns anything
    // short of a store on disk into a test failure and still hands the store over.
    const auto result = store->Open(dir);
    EXPECT_TRUE(result.OnDisk()) << result.message;
    return store;
}

// gtest builds a new fixture for every test, so each starts with its own empty directory and no
// store file until it opens or writes one.
class StoreTest : public ::testing::Test {
  protected:
    TempDir dir_;
    fs::path db() const { return dir_ / "store.db"; }
    fs::path backup() const { return dir_ / "store.backup.db"; }
};

// ---- Values ---------------------------------------------------------------------------------

TEST_F(StoreTest, AbsentEntriesReturnTheDefault) {
    PersistentStore store;
    store.Open(dir_.path());
    // The default belongs to the call and is not remembered: the next line asks for the same key
    // with -4 and gets -4.
    EXPECT_EQ(store.GetInt("Coins", 99999), 99999);
    EXPECT_EQ(store.GetInt("Coins", -4), -4);
    EXPECT_EQ(store.GetString("choosenCharacterID", "Hero"), "Hero");
    EXPECT_EQ(store.GetString("choosenCharacterID", ""), "");
    EXPECT_FALSE(store.HasKey("Coins"));
}

TEST_F(StoreTest, WronglyTypedEntriesReturnTheDefault) {
    auto store = OpenStore(dir_.path());
    store->SetString("name", "seven");
    store->SetInt("level", 7);
    EXPECT_EQ(store->GetInt("name", -1), -1);
    EXPECT_EQ(store->GetString("level", "none"), "none");
    EXPECT_EQ(store->GetString("name", "none"), "seven");
    EXPECT_EQ(store->GetInt("level", -1), 7);
    // A wrongly typed entry still exists.
    EXPECT_TRUE(store->HasKey("name"));
    EXPECT_TRUE(store->HasKey("level"));

    // Flushed and loaded again because the type has to be saved with the value. If it were lost on
    // disk, "level" could come back as text.
    store->Flush();
    store.reset();
    store = OpenStore(dir_.path());
    EXPECT_EQ(store->GetInt("name", -1), -1);
    EXPECT_EQ(store->GetString("level", "none"), "none");
}

TEST_F(StoreTest, ThirtyTwoBitLimitsRoundTrip) {
    const int values[] = {INT_MAX, INT_MIN, 0, -1, 1, 2147483646, -2147483647};
    {
        auto store = OpenStore(dir_.path());
        for (int v : values) {
            store->SetInt("v" + std::to_string(v), v);
            // 12345 is not among the values, so an entry that was lost shows up as a wrong number.
            EXPECT_EQ(store->GetInt("v" + std::to_string(v), 12345), v);
        }
        store->Flush();
    }
    auto store = OpenStore(dir_.path());
    for (int v : values) {
        EXPECT_EQ(store->GetInt("v" + std::to_string(v), 12345), v) << v;
    }
    EXPECT_EQ(store->GetInt("v2147483647", 0), 2147483647);
    // INT_MIN is written as a subtraction because 2147483648 by itself does not fit an int, and
    // the minus sign is applied after the literal is read.
    EXPECT_EQ(store->GetInt("v-2147483648", 0), -2147483647 - 1);
}

TEST_F(StoreTest, KeysAreCaseSensitive) {
    auto store = OpenStore(dir_.path());
    store->SetInt("Coins", 1);
    store->SetInt("coins", 2);
    store->SetString("COINS", "3");
    EXPECT_EQ(store->GetInt("Coins", 0), 1);
    EXPECT_EQ(store->GetInt("coins", 0), 2);
    EXPECT_EQ(store->GetString("COINS", ""), "3");
    EXPECT_FALSE(store->HasKey("cOins"));
    store->Flush();
    // The right side runs before the old store is destroyed, so for a moment both have the file
    // open. The flush above is what puts the values there in time for the new store to read them.
    store = OpenStore(dir_.path());
    EXPECT_EQ(store->GetInt("Coins", 0), 1);
    EXPECT_EQ(store->GetInt("coins", 0), 2);
    EXPECT_EQ(store->GetString("COINS", ""), "3");
    // Three separate rows: a key column that ignored case would have merged them into one.
    EXPECT_EQ(store->Count(), 3u);
}

TEST_F(StoreTest, AWriteReplacesTheTypeOfAnEntry) {
    auto store = OpenStore(dir_.path());
    store->SetInt("k", 5);
    // Puts the entry on disk as a number first, so that the later flush has to turn an existing
    // row into text rather than insert a new one.
    store->Flush();
    store->SetString("k", "five");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", ""), "five");
    store->Flush();
    store = OpenStore(dir_.path());
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", ""), "five");
}

TEST_F(StoreTest, TextRoundTripsExactly) {
    // Texts that break careless storage: empty, multi-byte, long, with quotes that would end an
    // SQL literal, and with a zero byte inside. That one needs the explicit length of 10, as the
    // string would otherwise stop after "nul".
    const std::string texts[] = {"",
                                 "plain",
                                 "Ünïcødé ✓ 日本",
                                 std::string("nul\0inside", 10),
                                 std::string(200000, 'x'),
                                 "quote ' and \" and ;"};
    {
        auto store = OpenStore(dir_.path());
        int i = 0;
        for (const std::string& t : texts) {
            store->SetString("t" + std::to_string(i++), t);
        }
        // An empty key is a key like the others and must survive the trip to disk.
        store->SetString("", "empty key");
        store->Flush();
    }
    auto store = OpenStore(dir_.path());
    int i = 0;
    for (const std::string& t : texts) {
        // The default "?" is not among the texts, so the stored empty text cannot be confused with
        // an absent entry.
        EXPECT_EQ(store->GetString("t" + std::to_string(i++), "?"), t);
    }
    EXPECT_EQ(store->GetString("", "?"), "empty key");
}

TEST_F(StoreTest, HasKeyFollowsWritesAndDeletes) {
    auto store = OpenStore(dir_.path());
    EXPECT_FALSE(store->HasKey("a"));
    // Zero is a stored value: existence does not depend on what the entry holds.
    store->SetInt("a", 0);
    EXPECT_TRUE(store->HasKey("a"));
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    store->DeleteKey("never-there");  // not an error
    store->SetString("b", "");
    EXPECT_TRUE(store->HasKey("b"));  // an empty text is still an entry
}

TEST_F(StoreTest, DeletesReachTheDisk) {
    {
        auto store = OpenStore(dir_.path());
        store->SetInt("keep", 1);
        store->SetInt("drop", 2);
        // Saves "drop" before it is deleted, so that the second flush has a row to remove. Without
        // this the entry would never have reached the disk at all.
        store->Flush();
        store->DeleteKey("drop");
        store->Flush();
    }
    auto store = OpenStore(dir_.path());
    EXPECT_TRUE(store->HasKey("keep"));
    EXPECT_FALSE(store->HasKey("drop"));
}

TEST_F(StoreTest, DeleteAllClearsMemoryAndDisk) {
    {
        auto store = OpenStore(dir_.path());
        for (int i = 0; i < 20; ++i) {
            store->SetInt("k" + std::to_string(i), i);
        }
        // The 20 rows must be on disk first. The flush after the delete-all then has to clear them
        // and still keep "after", which was written later: clearing last would wipe the new row as
        // well.
        store->Flush();
        store->DeleteAll();
        EXPECT_EQ(store->Count(), 0u);
        EXPECT_FALSE(store->HasKey("k3"));
        EXPECT_EQ(store->GetInt("k3", -1), -1);
        // Writes after the delete-all survive it.
        store->SetInt("after", 1);
        store->Flush();
    }
    auto store = OpenStore(dir_.path());
    EXPECT_EQ(store->Count(), 1u);
    EXPECT_EQ(store->GetInt("after", 0), 1);
    EXPECT_FALSE(store->HasKey("k0"));
}

// ---- Flushing -------------------------------------------------------------------------------

TEST_F(StoreTest, WritesReachTheDiskOnlyAtAFlush) {
    auto writer = OpenStore(dir_.path());
    writer->SetInt("Coins", 40);
    EXPECT_TRUE(writer->HasUnsavedChanges());
    // A second store on the same file sees only what was flushed.
    EXPECT_FALSE(OpenStore(dir_.path())->HasKey("Coins"));
    EXPECT_TRUE(writer->Flush());
    EXPECT_FALSE(writer->HasUnsavedChanges());
    EXPECT_EQ(OpenStore(dir_.path())->GetInt("Coins", 0), 40);
}

TEST_F(StoreTest, UnflushedWritesAreLostWhenTheProcessDies) {
    // A real child process is used because an object destroyed inside this one would run its
    // destructor and flush. The child opens its store after the fork, as an SQLite connection must
    // not be carried across one.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PersistentStore store;
        store.Open(dir_.path());
        store.SetInt("flushed", 1);
        store.Flush();
        store.SetInt("unflushed", 2);
        _exit(0);  // no destructor, no exit handlers: like a crash
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // An exit status of 0 shows that the child reached its _exit() and did not die earlier, in
    // which case the checks below would prove nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto store = OpenStore(dir_.path());
    EXPECT_EQ(store->GetInt("flushed", 0), 1);
    EXPECT_FALSE(store->HasKey("unflushed"));
}

TEST_F(StoreTest, TheDestructorFlushes) {
    {
        PersistentStore store;
        store.Open(dir_.path());
        store.SetInt("Coins", 7);
        store.SetString("name", "dart");
    }
    auto store = OpenStore(dir_.path());
    EXPECT_EQ(store->GetInt("Coins", 0), 7);
    EXPECT_EQ(store->GetString("name", ""), "dart");
}

TEST_F(StoreTest, CloseFlushesAndKeepsTheValuesInMemory) {
    PersistentStore store;
    store.Open(dir_.path());
    store.SetInt("a", 1);
    // After closing, the store is a memory store again: the value stays readable here and is on
    // disk as well.
    EXPECT_TRUE(store.Close());
    EXPECT_FALSE(store.IsOnDisk());
    EXPECT_EQ(store.GetInt("a", 0), 1);
    EXPECT_EQ(OpenStore(dir_.path())->GetInt("a", 0), 1);
}

// Whether `key` is on disk, seen by another store.
bool OnDisk(const fs::path& dir, const std::string& key) {
    // A new store is opened for each question, so the answer comes from the file and not from the
    // memory of the store being tested.
    return OpenStore(dir)->HasKey(key);
}

TEST_F(StoreTest, TickFlushesTwoSecondsAfterTheOldestUnsavedWrite) {
    auto store = OpenStore(dir_.path());
    store->Tick(100.0);
    store->SetInt("a", 1);  // dated 100.0 (the last tick)
    store->Tick(100.5);
    store->SetInt("b", 2);  // the oldest unsaved write is still "a"
    // "a" is 1.99 s old here, just too young. At 102.0 it is exactly 2 s old, which is enough, and
    // the flush takes "b" along although that is 1.5 s old.
    store->Tick(101.99);
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_FALSE(OnDisk(dir_.path(), "a"));
    store->Tick(102.0);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(OnDisk(dir_.path(), "a"));
    EXPECT_TRUE(OnDisk(dir_.path(), "b"));

    // The next write starts a new 2 s wait.
    store->Tick(103.0);
    store->SetInt("c", 3);
    store->Tick(104.9);
    EXPECT_FALSE(OnDisk(dir_.path(), "c"));
    store->Tick(105.0);
    EXPECT_TRUE(OnDisk(dir_.path(), "c"));
}

TEST_F(StoreTest, TickWithNothingUnsavedDoesNothing) {
    auto store = OpenStore(dir_.path());
    store->Tick(0.0);
    store->Tick(10.0);
    EXPECT_FALSE(store->HasUnsavedChanges());
    // A write long after the last tick is dated by that tick, so it goes at the next one.
    store->SetInt("late", 1);
    // "late" is dated 10.0 and is 0.016 s old at this tick, so it stays; at 12.0 its two seconds
    // are up.
    store->Tick(10.016);
    EXPECT_TRUE(store->HasUnsavedChanges());
    store->Tick(12.0);
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(StoreTest, WritesBeforeTheFirstTickAreDatedByIt) {
    auto store = OpenStore(dir_.path());
    // There is no clock reading yet to date this write with. The tick at 50.0 supplies it, so 51.9
    // is too early and 52.0 is due.
    store->SetInt("a", 1);
    store->Tick(50.0);
    store->Tick(51.9);
    EXPECT_TRUE(store->HasUnsavedChanges());
    store->Tick(52.0);
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(StoreTest, TickSurvivesAClockThatGoesBackOrIsNotANumber) {
    auto store = OpenStore(dir_.path());
    store->Tick(100.0);
    store->SetInt("a", 1);
    store->Tick(5.0);  // the clock went back: the write is dated again from here
    // Counted from 5.0 this is 1.9 s, too early. Had the write kept its date of 100.0, the flush
    // would not come until 102.0.
    store->Tick(6.9);
    EXPECT_TRUE(store->HasUnsavedChanges());
    // Comparisons with NaN are false, so taking it as the current time or as the write's date
    // could stall the flush for good. The tick at 7.0 must still find the write two seconds old.
    store->Tick(std::nan(""));
    store->Tick(7.0);
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(StoreTest, RewritingTheSameValueIsNotAWrite) {
    auto store = OpenStore(dir_.path());
    store->SetInt("a", 1);
    store->SetString("s", "x");
    store->Flush();
    // Same values as are already stored, and below a delete of a key that is not there: none of
    // the three changes anything, so no flush falls due.
    store->SetInt("a", 1);
    store->SetString("s", "x");
    store->DeleteKey("missing");
    EXPECT_FALSE(store->HasUnsavedChanges());
}

// ---- The process-wide store -----------------------------------------------------------------

TEST_F(StoreTest, TheInstanceLivesInMemoryUntilOpened) {
    // This object is shared by the whole process, so the test relies on nobody having opened it
    // before and empties and closes it at the end.
    PersistentStore& store = PersistentStore::Instance();
    EXPECT_EQ(&store, &PersistentStore::Instance());
    EXPECT_FALSE(store.IsOnDisk());
    store.SetInt("early", 3);
    EXPECT_EQ(store.GetInt("early", 0), 3);
    EXPECT_FALSE(store.Flush());  // nowhere to save yet
    // Five seconds pass, more than the flush wait, but with no file the writes must stay marked as
    // unsaved so that a later Open() can save them.
    store.Tick(0.0);
    store.Tick(5.0);
    EXPECT_TRUE(store.HasUnsavedChanges());

    // Writes made before Open() are kept on top of what is loaded, and saved.
    { OpenStore(dir_.path())->SetInt("onDisk", 9); }
    // The directory already holds "onDisk", so this has to merge: the loaded entry joins "early"
    // instead of one set replacing the other.
    const auto result = store.Open(dir_.path());
    EXPECT_TRUE(result.OnDisk()) << result.message;
    EXPECT_EQ(store.GetInt("early", 0), 3);
    EXPECT_EQ(store.GetInt("onDisk", 0), 9);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(OpenStore(dir_.path())->GetInt("early", 0), 3);
    // Leaves the shared store empty and off this test's directory, which is about to be removed.
    store.DeleteAll();
    store.Close();
}

// ---- Backup and recovery ------------------------------------------------------------------

// A store in `dir` with entries a=1, b="two" in its backup and c=3 only in the store.
void MakeStoreWithBackup(const fs::path& dir) {
    auto store = OpenStore(dir);
    store->SetInt("a", 1);
    store->SetString("b", "two");
    // Taken before "c" is written, which is how a test can tell a restored backup (two entries, no
    // "c") from the store itself (three entries).
    EXPECT_TRUE(store->Backup());
    store->SetInt("c", 3);
    store->Flush();
}

TEST_F(StoreTest, BackupIsACompleteSelfContainedStore) {
    auto store = OpenStore(dir_.path());
    store->SetInt("a", 1);
    store->SetString("b", "two");  // unsaved: the backup flushes first
    ASSERT_TRUE(store->Backup());
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(fs::exists(backup()));
    // A backup that still needed a journal file beside it would be incomplete when copied alone,
    // and a leftover temporary file would mean the backup was not finished properly.
    EXPECT_FALSE(fs::exists(dir_ / "store.backup.db-wal"));
    EXPECT_FALSE(fs::exists(dir_ / "store.backup.db.tmp"));
    EXPECT_EQ(test::QuerySql(backup(), "PRAGMA integrity_check"), "ok");

    TempDir other;
    // Copies that one file and nothing else, then opens it under the store's own name, which is
    // what a restore depends on.
    fs::copy_file(backup(), other / "store.db");
    PersistentStore copy;
    EXPECT_EQ(copy.Open(other.path()).status, Status::Opened);
    EXPECT_EQ(copy.GetInt("a", 0), 1);
    EXPECT_EQ(copy.GetString("b", ""), "two");

    // A later backup replaces the earlier one.
    store->SetInt("a", 2);
    ASSERT_TRUE(store->Backup());
    // Read with SQL from the backup file itself, since the open store would answer from its
    // memory.
    EXPECT_EQ(test::QuerySql(backup(), "SELECT int_value FROM entries WHERE key = 'a'"), "2");
}

TEST_F(StoreTest, AGarbageFileIsMovedAsideAndTheBackupRestored) {
    MakeStoreWithBackup(dir_.path());
    const std::string garbage(5000, '\x5a');
    // Overwrites the whole file, header included, so SQLite does not even recognise it as a
    // database.
    test::WriteFile(db(), garbage);

    LogCapture log;
    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Restored);
    // The entries "a" and "b" from MakeStoreWithBackup().
    EXPECT_EQ(result.entries, 2);
    EXPECT_EQ(result.movedTo, dir_ / "store.db.damaged-1");
    EXPECT_EQ(store.GetInt("a", 0), 1);
    EXPECT_EQ(store.GetString("b", ""), "two");
    EXPECT_FALSE(store.HasKey("c"));  // written after the backup

    // Moved, not deleted: the garbage is intact beside the store.
    EXPECT_EQ(test::ReadFile(dir_ / "store.db.damaged-1"), garbage);
    // The whole recovery is told in one log line, the same text the result carries, so a caller
    // can show it without building its own.
    ASSERT_EQ(log.Warnings().size(), 1u);
    const std::string line = log.Warnings()[0];
    EXPECT_EQ(line, result.message);
    EXPECT_THAT(line, HasSubstr(db().string() + " is damaged (file is not a database)"));
    EXPECT_THAT(line, HasSubstr("moved it to " + (dir_ / "store.db.damaged-1").string()));
    EXPECT_THAT(line, HasSubstr("restored the backup of 2 entries"));

    // The restored store is a working store.
    store.SetInt("d", 4);
    // Closed first so that the next Open() reads a finished file. Its status is Opened, not
    // Restored: the recovery happens once and leaves an ordinary store behind.
    store.Close();
    PersistentStore again;
    EXPECT_EQ(again.Open(dir_.path()).status, Status::Opened);
    EXPECT_EQ(again.GetInt("d", 0), 4);
    EXPECT_EQ(again.GetInt("a", 0), 1);
}

TEST_F(StoreTest, AGarbageFileWithoutBackupStartsAFreshStore) {
    test::WriteFile(db(), "this is not a database, it is a shopping list\n");
    LogCapture log;
    PersistentStore store;
    // With no backup to fall back on the store still opens on disk, empty, and the player's next
    // writes are saved as usual.
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Fresh);
    EXPECT_EQ(result.entries, 0);
    EXPECT_EQ(test::ReadFile(dir_ / "store.db.damaged-1"),
              "this is not a database, it is a shopping list\n");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr(db().string() + " is damaged"));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("moved it to"));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("no good backup, starting a fresh store"));

    store.SetInt("Coins", 5);
    store.Close();
    EXPECT_EQ(OpenStore(dir_.path())->GetInt("Coins", 0), 5);
}

TEST_F(StoreTest, AForeignSqliteDatabaseIsMovedAside) {
    // A perfectly sound SQLite file, so no integrity check would object. It has to be told apart
    // by the tables it holds.
    ASSERT_EQ(test::RunSql(db(),
                           "CREATE TABLE scores(name TEXT, points INTEGER);"
                           "INSERT INTO scores VALUES('ann', 10);"),
              "");
    LogCapture log;
    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Fresh);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr(db().string() + " is not a Dartfall store"));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("'scores'"));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("no good backup, starting a fresh store"));
    // The other program's data is untouched beside the store.
    EXPECT_EQ(test::QuerySql(dir_ / "store.db.damaged-1", "SELECT points FROM scores"), "10");
    EXPECT_EQ(store.Count(), 0u);
}

TEST_F(StoreTest, OurTableWithOtherColumnsIsForeign) {
    ASSERT_EQ(test::RunSql(db(), "CREATE TABLE entries(key TEXT PRIMARY KEY, value BLOB)"), "");
    // The backup is made in a directory of its own because opening a store in dir_ would already
    // meet the foreign file planted above and move it.
    MakeStoreWithBackup(dir_ / "elsewhere");
    fs::copy_file(dir_ / "elsewhere" / "store.backup.db", backup());
    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Restored);
    // The table's name matches, so the refusal has to come from comparing its columns.
    EXPECT_THAT(result.message, HasSubstr("does not have the columns"));
    EXPECT_TRUE(fs::exists(dir_ / "store.db.damaged-1"));
    EXPECT_EQ(store.GetInt("a", 0), 1);
}

TEST_F(StoreTest, CorruptPagesAreCaught) {
    {
        // There is no Flush() here: the store's destructor at the end of this block saves the 500
        // entries and closes the file, so the bytes read next are complete.
        auto store = OpenStore(dir_.path());
        for (int i = 0; i < 500; ++i) {
            store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    // Keep the header, break the table's pages.
    std::string bytes = test::ReadFile(db());
    // 500 texts of 100 bytes come to at least 50,000 bytes. The check makes sure there really are
    // bytes beyond the first 4096 for the loop below to break.
    ASSERT_GT(bytes.size(), 12000u);
    // The first 4096 bytes stay as they are, so the file still looks like a database from its
    // header and the damage must be found in the pages behind it.
    for (std::size_t i = 4096; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 37);
    }
    test::WriteFile(db(), bytes);

    LogCapture log;
    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Fresh) << result.message;
    EXPECT_FALSE(result.damage.empty());
    EXPECT_EQ(test::ReadFile(dir_ / "store.db.damaged-1"), bytes);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr("is damaged"));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("no good backup, starting a fresh store"));
    EXPECT_EQ(log.Warnings()[0].find('\n'), std::string::npos);  // one line
}

TEST_F(StoreTest, DamagedFilesTakeTheFirstFreeNumberWithTheirJournalFiles) {
    test::WriteFile(dir_ / "store.db.damaged-1", "older");
    // Number 2 has a journal file but no main file, and still counts as taken. If 2 were chosen,
    // the move would overwrite this file or mix the parts of two stores.
    test::WriteFile(dir_ / "store.db.damaged-2-wal", "older wal");
    test::WriteFile(db(), std::string(3000, '\x01'));
    test::WriteFile(dir_ / "store.db-wal", "wal bytes");
    test::WriteFile(dir_ / "store.db-shm", "shm bytes");

    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Fresh);
    // The first number for which no part exists. The main file, its -wal and its -shm all go under
    // it, so what belongs together stays together.
    EXPECT_EQ(result.movedTo, dir_ / "store.db.damaged-3");
    EXPECT_EQ(test::ReadFile(dir_ / "store.db.damaged-1"), "older");
    EXPECT_EQ(test::ReadFile(dir_ / "store.db.damaged-2-wal"), "older wal");
    EXPECT_EQ(test::ReadFile(dir_ / "store.db.damaged-3"), std::string(3000, '\x01'));
    EXPECT_EQ(test::ReadFile(dir_ / "store.db.damaged-3-wal"), "wal bytes");
    EXPECT_EQ(test::ReadFile(dir_ / "store.db.damaged-3-shm"), "shm bytes");
}

TEST_F(StoreTest, ADamagedBackupIsMovedAsideToo) {
    test::WriteFile(db(), std::string(2000, 'g'));
    // Filled with another letter than the store, so that the checks below can tell which file
    // ended up under which name.
    test::WriteFile(backup(), std::string(2000, 'h'));
    LogCapture log;
    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Fresh);
    EXPECT_EQ(test::ReadFile(dir_ / "store.db.damaged-1"), std::string(2000, 'g'));
    // The backup is numbered by its own name, so both files can be damaged-1 at the same time.
    EXPECT_EQ(test::ReadFile(dir_ / "store.backup.db.damaged-1"), std::string(2000, 'h'));
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr("the backup " + backup().string()));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("no good backup, starting a fresh store"));
}

TEST_F(StoreTest, AMissingStoreIsRestoredFromItsBackup) {
    MakeStoreWithBackup(dir_.path());
    // No file but a backup beside it means a lost store, not a first launch: Open() must restore
    // and warn rather than report Created.
    fs::remove(db());
    LogCapture log;
    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Restored);
    EXPECT_EQ(store.GetInt("a", 0), 1);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr(db().string() + " is missing"));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("restored the backup of 2 entries"));
}

TEST_F(StoreTest, TheFirstOpenCreatesTheDirectoryAndTheStore) {
    const fs::path nested = dir_ / "a" / "b";
    LogCapture log;
    PersistentStore store;
    const auto result = store.Open(nested);
    EXPECT_EQ(result.status, Status::Created);
    EXPECT_TRUE(fs::exists(nested / "store.db"));
    // A first launch is normal and must not warn, unlike the case above where a backup shows that
    // a store once existed.
    EXPECT_TRUE(log.Warnings().empty());
    // The WAL mode is recorded in the database file, so this separate connection can read it back.
    EXPECT_EQ(test::QuerySql(nested / "store.db", "PRAGMA journal_mode"), "wal");
}

TEST_F(StoreTest, AnEmptyFileIsAnEmptyStore) {
    // SQLite takes a file of zero bytes for an empty database. It counts as opened and not as
    // damage, so nothing is moved aside.
    test::WriteFile(db(), "");
    PersistentStore store;
    EXPECT_EQ(store.Open(dir_.path()).status, Status::Opened);
    EXPECT_FALSE(fs::exists(dir_ / "store.db.damaged-1"));
    store.SetInt("a", 1);
    store.Close();
    EXPECT_EQ(OpenStore(dir_.path())->GetInt("a", 0), 1);
}

TEST_F(StoreTest, OtherTablesBesideOursAreLeftAlone) {
    { OpenStore(dir_.path())->SetInt("a", 1); }
    // A plain extra table does not touch our entries, so the store is accepted. Triggers, views
    // and indexes on our table are refused in the tests further down.
    ASSERT_EQ(test::RunSql(db(), "CREATE TABLE leaderboard(name TEXT, score INTEGER)"), "");
    PersistentStore store;
    EXPECT_EQ(store.Open(dir_.path()).status, Status::Opened);
    EXPECT_EQ(store.GetInt("a", 0), 1);
}

TEST_F(StoreTest, RowsOfUnknownShapeAreSkipped) {
    { OpenStore(dir_.path())->SetInt("good", 1); }
    // Three ways for a row to be wrong: a kind of 9 that the store does not know, a number of 2^32
    // that does not fit 32 bits, and a text entry without text.
    ASSERT_EQ(test::RunSql(db(),
                           "INSERT INTO entries VALUES('odd', 9, 1, NULL);"
                           "INSERT INTO entries VALUES('big', 1, 4294967296, NULL);"
                           "INSERT INTO entries VALUES('notext', 2, NULL, NULL);"),
              "");
    LogCapture log;
    PersistentStore store;
    // Odd rows are no reason to give up the file: it opens normally, "good" is kept and the other
    // three are counted in one warning.
    EXPECT_EQ(store.Open(dir_.path()).status, Status::Opened);
    EXPECT_EQ(store.Count(), 1u);
    // Cut to 32 bits, 4294967296 would read as 0. The default of -1 shows that the row was dropped
    // and not wrapped.
    EXPECT_EQ(store.GetInt("big", -1), -1);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr("ignored 3 entries"));
}

TEST_F(StoreTest, AnUnusableDirectoryKeepsTheStoreInMemory) {
    test::WriteFile(dir_ / "file", "x");
    LogCapture log;
    PersistentStore store;
    const auto result = store.Open(dir_ / "file" / "data");  // under a file: cannot exist
    EXPECT_EQ(result.status, Status::MemoryOnly);
    // The result converts to false when the store is not on disk, so callers can test it directly.
    EXPECT_FALSE(result);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr("keeping progress in memory only"));
    store.SetInt("Coins", 5);
    EXPECT_EQ(store.GetInt("Coins", 0), 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Backup());
    // The second tick is past the two-second wait, so a save falls due with nowhere to go. It must
    // fail without losing the value.
    store.Tick(0);
    store.Tick(3);
    EXPECT_EQ(store.GetInt("Coins", 0), 5);
}

// Root writes read-only files, so these run only for other users (the build's tests as a user).
TEST_F(StoreTest, AReadOnlyFileIsReadIntoMemoryAndLeftAlone) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root can write read-only files";
    }
    { OpenStore(dir_.path())->SetInt("Coins", 12); }
    // The temporary store above has closed by now, so these bytes are the whole saved state to
    // compare with at the end.
    const std::string before = test::ReadFile(db());
    fs::permissions(db(), fs::perms::owner_read);
    LogCapture log;
    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::MemoryOnly);
    // The file can still be read, so the player keeps the saved progress for this run even though
    // nothing new can be saved.
    EXPECT_EQ(store.GetInt("Coins", 0), 12);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr("cannot be written"));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("(its 1 entry) in memory only"));
    store.SetInt("Coins", 13);
    EXPECT_FALSE(store.Flush());
    store.Close();
    EXPECT_EQ(test::ReadFile(db()), before);
    // Lack of permission is not damage: the file keeps its name and can be used again once it is
    // writable.
    EXPECT_FALSE(fs::exists(dir_ / "store.db.damaged-1"));
    fs::permissions(db(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StoreTest, AReadOnlyDirectoryStillGivesTheRunItsProgress) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root can write read-only directories";
    }
    { OpenStore(dir_.path())->SetInt("Coins", 12); }
    // The files can be read but none can be created, and SQLite needs to create journal files
    // beside the database to write it.
    fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::MemoryOnly);
    EXPECT_EQ(store.GetInt("Coins", 0), 12);
    EXPECT_FALSE(store.Backup());
    store.Close();
    // Gives the write permission back, without which the files in the temporary directory could
    // not be deleted.
    fs::permissions(dir_.path(), fs::perms::owner_all);
}

TEST_F(StoreTest, ADirectoryInPlaceOfTheFileIsNotTouched) {
    // A directory under the store's own name is no damaged store of ours, so it is neither moved
    // nor replaced, and the run goes on in memory.
    fs::create_directories(db());
    test::WriteFile(db() / "inside", "keep");
    PersistentStore store;
    EXPECT_EQ(store.Open(dir_.path()).status, Status::MemoryOnly);
    EXPECT_EQ(test::ReadFile(db() / "inside"), "keep");
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a", 0), 1);
}

// A header of a newer SQLite (written by something else) opens read-only or not at all: it is no
// store this game can use, so it goes aside like any damage and the backup takes its place.
struct NewerHeader {
    const char* name;
    // Where `bytes` is written over the store's header; the rest of the file stays intact.
    std::size_t offset;
    std::string bytes;
    const char* reason;
};

class NewerHeaderTest : public StoreTest, public ::testing::WithParamInterface<NewerHeader> {};

TEST_P(NewerHeaderTest, IsMovedAsideAndTheBackupRestored) {
    MakeStoreWithBackup(dir_.path());
    std::string file = test::ReadFile(db());
    // An SQLite header is 100 bytes long. The furthest case writes 4 bytes at offset 44, so all of
    // them fall inside it.
    ASSERT_GT(file.size(), 100u);
    // Replaces as many bytes as it writes, so the file keeps its length and nothing behind the
    // header shifts.
    file.replace(GetParam().offset, GetParam().bytes.size(), GetParam().bytes);
    test::WriteFile(db(), file);

    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Restored) << result.message;
    EXPECT_THAT(result.message, HasSubstr(GetParam().reason));
    // The copy set aside must still carry the altered header: opening the file must not have
    // changed it before it was judged unusable.
    EXPECT_EQ(test::ReadFile(dir_ / "store.db.damaged-1"), file);
    EXPECT_EQ(store.GetInt("a", 0), 1);
    store.SetInt("d", 4);
    EXPECT_TRUE(store.Flush());
    store.Close();
    EXPECT_EQ(OpenStore(dir_.path())->GetInt("d", 0), 4);
}

// A WAL database has 2 in both version bytes, at 18 and 19, so raising one to 3 gives 3/2 or 2/3
// in the message. The schema format is a four-byte big-endian number, so its string needs the
// length 4 to keep the leading zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Headers, NewerHeaderTest,
    ::testing::Values(NewerHeader{"WriteVersion3", 18, std::string("\x03", 1),
                                  "asks for file format 3/2, which this game cannot write"},
                      NewerHeader{"ReadVersion3", 19, std::string("\x03", 1),
                                  "asks for file format 2/3, which this game cannot write"},
                      NewerHeader{"SchemaFormat5", 44, std::string("\x00\x00\x00\x05", 4),
                                  "asks for schema format 5, which this game cannot read"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The file is data: nothing in it may run when the game writes, and a store of ours never holds
// anything that could.
TEST_F(StoreTest, ATriggerInTheFileNeverRuns) {
    { OpenStore(dir_.path())->SetInt("Coins", 5); }
    // If the trigger ever fired on a saved entry, the key would turn up in `spied`, which makes
    // its running visible afterwards.
    ASSERT_EQ(test::RunSql(db(),
                           "CREATE TABLE spied(k TEXT);"
                           "CREATE TRIGGER spy AFTER INSERT ON entries "
                           "BEGIN INSERT INTO spied VALUES(new.key); END;"),
              "");
    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Fresh) << result.message;
    EXPECT_THAT(result.message, HasSubstr("is not a Dartfall store"));
    EXPECT_THAT(result.message, HasSubstr("it holds the trigger 'spy'"));
    store.SetInt("Coins", 6);
    EXPECT_TRUE(store.Flush());
    store.Close();
    // Counted in the file moved aside: neither the opening nor the later write of "Coins" set the
    // trigger off there.
    EXPECT_EQ(test::QuerySql(dir_ / "store.db.damaged-1", "SELECT count(*) FROM spied"), "0");
    // The fresh store was built from nothing rather than copied from the old file, so the trigger
    // did not come along.
    EXPECT_EQ(test::QuerySql(db(), "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"),
              "0");
}

struct StrangeSchema {
    const char* name;
    const char* sql;
    const char* reason;
};

class StrangeSchemaTest : public StoreTest, public ::testing::WithParamInterface<StrangeSchema> {};

TEST_P(StrangeSchemaTest, IsNotOurs) {
    { OpenStore(dir_.path())->SetInt("Coins", 5); }
    // Starts from a store this class wrote itself, so the added object is the one thing that can
    // make it foreign.
    ASSERT_EQ(test::RunSql(db(), GetParam().sql), "");
    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Fresh) << result.message;
    EXPECT_THAT(result.message, HasSubstr(GetParam().reason));
    EXPECT_TRUE(fs::exists(dir_ / "store.db.damaged-1"));
}

INSTANTIATE_TEST_SUITE_P(
    Schemas, StrangeSchemaTest,
    ::testing::Values(StrangeSchema{"View", "CREATE VIEW everything AS SELECT * FROM entries",
                                    "it holds the view 'everything'"},
                      StrangeSchema{"IndexOnOurTable",
                                    "CREATE INDEX by_text ON entries(text_value)",
                                    "its table 'entries' has the index 'by_text'"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Moving a damaged store aside links each file under its new name before any old name goes.
// A kill may stop that at any step; the next run must finish the move under the same number.
struct InterruptedMove {
    const char* name;
    // The suffix of each part: "" is store.db itself, "-wal" and "-shm" are its journal files.
    std::vector<const char*> linked;   // parts given their new name before the kill
    std::vector<const char*> removed;  // old names already gone
};

class InterruptedMoveTest : public StoreTest,
                            public ::testing::WithParamInterface<InterruptedMove> {};

TEST_P(InterruptedMoveTest, IsFinishedUnderOneNumber) {
    // Made elsewhere so that dir_ receives the backup alone and its store files can be written by
    // hand below.
    MakeStoreWithBackup(dir_ / "elsewhere");
    fs::copy_file(dir_ / "elsewhere" / "store.backup.db", backup());
    const std::map<std::string, std::string> parts = {
        {"", std::string(3000, '\x01')}, {"-wal", "wal bytes"}, {"-shm", "shm bytes"}};
    for (const auto& [part, bytes] : parts) {
        test::WriteFile(dir_ / ("store.db" + part), bytes);
    }
    for (const char* part : GetParam().linked) {
        // A hard link is a second name for the same file, so both names exist with the same
        // content, just as when the move stops between linking and removing.
        fs::create_hard_link(dir_ / ("store.db" + std::string(part)),
                             dir_ / ("store.db.damaged-1" + std::string(part)));
    }
    for (const char* part : GetParam().removed) {
        fs::remove(dir_ / ("store.db" + std::string(part)));
    }

    PersistentStore store;
    const auto result = store.Open(dir_.path());
    EXPECT_EQ(result.status, Status::Restored) << result.message;
    EXPECT_EQ(store.GetInt("a", 0), 1);
    store.Close();
    for (const auto& [part, bytes] : parts) {
        // Each part must be found under number 1 with its own bytes, whether it was moved before
        // the kill or by this run.
        EXPECT_EQ(test::ReadFile(dir_ / ("store.db.damaged-1" + part)), bytes) << part;
    }
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        // Taking the existing links for an older damaged store would choose number 2 and split one
        // store over two numbers.
        EXPECT_EQ(entry.path().filename().string().find("damaged-2"), std::string::npos)
            << entry.path();
    }
}

// The cases follow the move step by step: links are made for all three parts before the first old
// name goes. From MainRemoved on there is no store.db any more, so the leftover journal files
// alone must show that a move was under way.
INSTANTIATE_TEST_SUITE_P(
    KillPoints, InterruptedMoveTest,
    ::testing::Values(InterruptedMove{"MainLinked", {""}, {}},
                      InterruptedMove{"MainAndWalLinked", {"", "-wal"}, {}},
                      InterruptedMove{"AllLinked", {"", "-wal", "-shm"}, {}},
                      InterruptedMove{"MainRemoved", {"", "-wal", "-shm"}, {""}},
                      InterruptedMove{"MainAndWalRemoved", {"", "-wal", "-shm"}, {"", "-wal"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// ---- A full disk ----------------------------------------------------------------------------

TEST_F(StoreTest, AFullDiskKeepsTheWritesAndSavesThemWhenSpaceReturns) {
    test::FullDisk disk;
    auto store = OpenStore(dir_.path());
    store->SetInt("Coins", 1);
    // Saves the value 1 while there is room, so that the file has an earlier state to fall back on
    // when the next save fails.
    ASSERT_TRUE(store->Flush());

    disk.Fill();
    LogCapture log;
    store->SetInt("Coins", 2);
    // Dates the write at 0, so the save falls due at 2, where it meets the full disk.
    store->Tick(0);
    store->Tick(2);
    EXPECT_GT(disk.refused(), 0);
    EXPECT_TRUE(store->SaveFailing());
    EXPECT_TRUE(store->DiskFull());
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetInt("Coins", 0), 2);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0],
                HasSubstr("could not save to " + db().string() + " (the disk is full)"));
    // The failed save left the old value whole in the file, while memory already holds 2.
    EXPECT_EQ(test::QuerySql(db(), "SELECT int_value FROM entries WHERE key = 'Coins'"), "1");

    // Still full: the next try fails too, and says nothing more.
    store->Tick(4);
    EXPECT_TRUE(store->DiskFull());
    EXPECT_EQ(log.Errors().size(), 1u);

    disk.Free();
    store->Tick(6);
    EXPECT_FALSE(store->SaveFailing());
    EXPECT_FALSE(store->DiskFull());
    EXPECT_FALSE(store->HasUnsavedChanges());
    // Recovery is logged once, by the first save that succeeds; the value waiting since the first
    // tick goes out with it.
    EXPECT_EQ(log.Count(Log::Level::Info, "works again"), 1);
    EXPECT_EQ(test::QuerySql(db(), "SELECT int_value FROM entries WHERE key = 'Coins'"), "2");
}

// A WAL left to grow to SQLite's own checkpoint size (about 4 MB) fills a small disk again as
// soon as space returns.
TEST_F(StoreTest, TheWalStaysSmallAcrossCommits) {
    auto store = OpenStore(dir_.path());
    for (int i = 0; i < 50; ++i) {
        store->SetString("note" + std::to_string(i), std::string(1000, 'n'));
        // Each pass commits about 1000 bytes on its own. Without the log being cut back, 50
        // commits would pile up in it, a page of the database or more for each.
        ASSERT_TRUE(store->Flush());
    }
    // Measured while the store is open, because SQLite normally removes the WAL file when the last
    // connection closes.
    EXPECT_LT(fs::file_size(dir_ / "store.db-wal"), 4096u);
    EXPECT_EQ(test::QuerySql(db(), "SELECT count(*) FROM entries"), "50");
}

TEST_F(StoreTest, ReopeningElsewhereFlushesTheFirstStore) {
    TempDir other;
    PersistentStore store;
    store.Open(dir_.path());
    store.SetInt("first", 1);
    // Saves to the old directory before moving to the new one. Unlike writes made before the first
    // Open(), these already have a home, so they are not carried over into the second store.
    store.Open(other.path());
    EXPECT_FALSE(store.HasKey("first"));
    EXPECT_EQ(OpenStore(dir_.path())->GetInt("first", 0), 1);
}

}  // namespace
}  // namespace df
