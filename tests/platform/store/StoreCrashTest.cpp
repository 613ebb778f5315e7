// The store survives its process being killed at any moment: a child writes and flushes, tells
// the parent, keeps writing (flushing in a loop, backing up now and then) and is killed with
// SIGKILL; the parent then finds everything flushed before the signal, intact.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/store/PersistentStore.h"
#include "platform/store/StoreTestSupport.h"

namespace df {
namespace {

namespace fs = std::filesystem;

using Status = PersistentStore::OpenResult::Status;

constexpr int kFlushedBeforeSignal = 200;
constexpr int kBatch = 10;  // the child flushes after every kBatch writes of "more-<j>"

std::string Text(int i) {
    return "value " + std::to_string(i) + std::string(i % 50, '*');
}

[[noreturn]] void Child(const fs::path& dir, int signalFd) {
    PersistentStore store;
    if (!store.Open(dir).OnDisk()) {
        _exit(3);
    }
    for (int i = 0; i < kFlushedBeforeSignal; ++i) {
        store.SetInt("k" + std::to_string(i), i * 7 - 1000);
        store.SetString("s" + std::to_string(i), Text(i));
    }
    if (!store.Flush()) {
        _exit(4);
    }
    const char byte = 'F';
    if (write(signalFd, &byte, 1) != 1) {
        _exit(5);
    }
    for (int j = 0;; ++j) {
        store.SetInt("more-" + std::to_string(j), j);
        store.SetInt("counter", j);
        store.SetString("note", Text(j));
        if (j % kBatch == kBatch - 1) {
            store.Flush();
            if (j % (kBatch * 25) == kBatch - 1) {
                store.Backup();  // right after a flush, so it adds no write of its own
            }
        }
    }
}

// Waits up to `ms` for one byte on `fd`.
bool ReadByte(int fd, int ms, char& byte) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) == 1 && read(fd, &byte, 1) == 1;
}

class StoreCrashTest : public ::testing::TestWithParam<int> {};

TEST_P(StoreCrashTest, EverythingFlushedBeforeSigkillSurvivesIntact) {
    const int delayUs = GetParam();
    test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        Child(dir.path(), fds[1]);
    }
    close(fds[1]);
    char byte = 0;
    const bool signalled = ReadByte(fds[0], 30000, byte);
    close(fds[0]);
    if (signalled) {
        usleep(static_cast<useconds_t>(delayUs));  // let it get into the write loop
    }
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(signalled && byte == 'F') << "the child failed before flushing, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    test::LogCapture log;
    PersistentStore store;
    const auto result = store.Open(dir.path());
    ASSERT_EQ(result.status, Status::Opened) << result.message;
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_FALSE(fs::exists(dir / "store.db.damaged-1"));

    for (int i = 0; i < kFlushedBeforeSignal; ++i) {
        ASSERT_EQ(store.GetInt("k" + std::to_string(i), INT_MIN), i * 7 - 1000) << i;
        ASSERT_EQ(store.GetString("s" + std::to_string(i), "?"), Text(i)) << i;
    }
    // Later flushes are whole transactions: the "more-<j>" keys are a prefix of whole batches,
    // and the counter and note match the last of them.
    int more = 0;
    while (store.HasKey("more-" + std::to_string(more))) {
        ASSERT_EQ(store.GetInt("more-" + std::to_string(more), -1), more);
        ++more;
    }
    EXPECT_EQ(more % kBatch, 0) << more;
    EXPECT_EQ(store.Count(),
              static_cast<std::size_t>(2 * kFlushedBeforeSignal + more + (more > 0 ? 2 : 0)));
    if (more > 0) {
        EXPECT_EQ(store.GetInt("counter", -1), more - 1);
        EXPECT_EQ(store.GetString("note", "?"), Text(more - 1));
    }
    // A backup interrupted by the kill leaves the previous one (or none) intact.
    if (fs::exists(dir / "store.backup.db")) {
        EXPECT_EQ(test::QuerySql(dir / "store.backup.db", "PRAGMA integrity_check"), "ok");
    }
    RecordProperty("flushed_after_signal", more);
}

// Kill after different delays, so the kill lands in different places of the loop.
INSTANTIATE_TEST_SUITE_P(Delays, StoreCrashTest,
                         ::testing::Values(0, 1000, 5000, 20000, 50000, 120000));

}  // namespace
}  // namespace df
