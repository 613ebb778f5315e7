#pragma once

// A disk that fills up on demand, for the store's tests: while a FullDisk is alive, SQLite's
// default file system is a thin layer over the real one whose writes fail with SQLITE_FULL
// whenever `Fill()` was called and `Free()` was not. Reads, locks and the WAL index behave as
// on the real disk, so what a store does with a full disk is what it would do on a real one.

#include <sqlite3.h>

namespace df::test {

class FullDisk {
  public:
    FullDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "dartfall-full-disk";
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
        full_ = false;
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        full_ = false;
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void Fill() {
        full_ = true;
        refused_ = 0;
    }
    void Free() { full_ = false; }
    // Writes refused since the disk was last filled.
    int refused() const { return refused_; }

  private:
    // SQLite's files use a few method tables (the database's, its journals'); each gets a copy
    // whose xWrite can say "full". The file objects keep their own layout.
    struct Table {
        const sqlite3_io_methods* real;
        sqlite3_io_methods copy;
    };
    static constexpr int kTables = 8;

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        const int rc = real_->xOpen(real_, name, file, flags, outFlags);
        if (rc != SQLITE_OK || file->pMethods == nullptr) {
            return rc;
        }
        for (Table& t : tables_) {
            if (t.real == nullptr) {
                t.real = file->pMethods;
                t.copy = *t.real;
                t.copy.xWrite = &Write;
            }
            if (t.real == file->pMethods) {
                file->pMethods = &t.copy;
                break;
            }
        }
        return rc;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (full_) {
            ++refused_;
            return SQLITE_FULL;
        }
        for (const Table& t : tables_) {
            if (&t.copy == file->pMethods) {
                return t.real->xWrite(file, data, amount, offset);
            }
        }
        return SQLITE_IOERR_WRITE;
    }

    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline Table tables_[kTables];
    static inline bool full_ = false;
    static inline int refused_ = 0;
};

}  // namespace df::test
