#pragma once
// Key-value settings store: integers, floats and strings under string keys, kept in
// an SQLite file in the persistent data directory.
//
// Writes go to an in-memory view at once (reads see them) and are written to disk
// together, in one transaction, by Commit(). The frame loop commits at the end of
// every frame (AttachTo) and the application commits on exit (Close), so after a
// crash or a kill every value written before the last finished commit is on disk.
// The file is kept in write-ahead-log mode with synchronous=NORMAL: a commit that has
// returned survives the process being killed at any instant; only an operating-system
// crash or power loss can take back the last few commits (Durability::PowerLoss
// trades commit time for that too).
//
// Each key holds one type, the one it was last written with. Reading it as another
// type gives the caller's default (GetInt on a float key returns `def`).
//
// Without Open() the store lives in memory only (tests, tools); Commit() then just
// forgets the pending list. A store file that is not a database or is damaged is
// moved aside to "<file>.corrupt-<timestamp>" with an error log line, and the store
// starts empty, so callers see their defaults instead of a crash.
//
// Main-thread API; calls are serialised by an internal lock, so a stray call from
// another thread is safe but not ordered with the frame.
#include <string>

namespace engine {

class World;

class Settings {
public:
    enum class Durability {
        ProcessCrash,  // WAL + synchronous=NORMAL: survives kill; no fsync per commit
        PowerLoss,     // WAL + synchronous=FULL: also survives power loss; fsync per commit
    };

    // Opens (creating when missing) the store file at `path` and loads it; creates the
    // parent directory. Any pending writes of the previous store are committed first
    // and its in-memory view is dropped. A damaged file is moved aside and an empty
    // store is started (returns true). Returns false, leaving an empty in-memory store,
    // when the file cannot be opened at all (permissions, locked by another process).
    static bool Open(const std::string& path, Durability durability = Durability::ProcessCrash);
    // Why the last Open failed, in words a person can act on ("/x is not a folder",
    // "the folder /x is not writable", "database is locked"); empty after a success.
    static std::string OpenError();
    // Commits pending writes and closes the file; the store is then empty and in memory.
    static void Close();
    static bool IsOpen();
    // The open file's path, empty when in memory.
    static std::string Path();

    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float def = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes every change since the last commit in one transaction. Returns true when
    // nothing was pending or the transaction committed. On failure (disk full, I/O
    // error) the changes stay pending and the next Commit retries them; a store found
    // damaged here is moved aside and rebuilt from the in-memory view, so nothing held
    // by the running game is lost.
    static bool Commit();
    // True when writes are waiting for Commit.
    static bool HasPendingWrites();

    // Registers Commit() as an end-of-frame hook of `world`; returns the hook id.
    static int AttachTo(World& world);
};

}  // namespace engine
