/*
 * Keeps typed key-value settings in memory and writes changes to an SQLite file in batches.
 * Opening loads the whole table into a map; from then on reads and writes touch just that map, and
 * changed keys are noted until a commit sends them in one transaction. A damaged file is renamed
 * aside and replaced, at opening with an empty store and during a commit with one rebuilt from
 * memory. Without an open file the settings still work, but last only in memory. The public
 * functions lock the single Store's mutex; Store's own methods expect it to be held.
 */
#include "engine/platform/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileAccess.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Stored in the "type" column; the variant index of Value matches.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };
using Value = std::variant<int, float, std::string>;

// Outcome of opening the file: usable, damaged (move aside and start over) or unusable.
enum class OpenResult { Ok, Damaged, Failed };

// Extended result codes carry the primary code in the low byte, so the mask catches the variants
// too: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// UTC time without colons, fit for a file name. The text takes 16 characters, well inside the
// buffer. Two calls within one second give the same text, which Quarantine has to allow for.
std::string CorruptSuffix() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// `values` is the truth while the program runs, and the file follows it at each commit. `db` is
// null whenever there is no usable file, and the other methods take that as memory-only mode. When
// `db` is set after a successful open, both prepared statements are set as well.
struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    std::string path;
    std::string openError;  // why the last Open failed
    Settings::Durability durability = Settings::Durability::ProcessCrash;

    // The whole store as the game sees it: file contents plus pending writes.
    std::unordered_map<std::string, Value> values;
    // Keys changed since the last commit (present in `values` = write, absent = delete).
    std::unordered_set<std::string> dirty;
    bool pendingDeleteAll = false;
    bool commitFailing = false;  // log a failing commit once, not every frame

    ~Store() {
        // Process exit without Close(): keep what was written. No logging here, the
        // log may already be gone.
        if (db) {
            WriteTransaction();
            CloseDb();
        }
    }

    // Statements are finalized before their connection is closed. Finalizing null does nothing and
    // the pointers are reset, so this also serves a half-finished open and may be called again. It
    // leaves `values` and the pending changes alone.
    void CloseDb() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        upsert = erase = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Must be called before CloseDb, which discards the connection that holds the message. The
    // handle is null when SQLite could not even allocate it.
    std::string DbError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Opens the file, checks it, loads the rows and prepares the statements, in that order. On any
    // result but Ok the connection is closed again and `reason` holds the cause. It adds rows to
    // `values` without clearing it first, so the caller must start with an empty map.
    OpenResult OpenFile(std::string& reason) {
        int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // still has to be closed.
        if (rc != SQLITE_OK) {
            reason = DbError();
            CloseDb();
            return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        sqlite3_extended_result_codes(db, 1);
        // Another connection's lock is waited for up to 2000 ms. A commit does this with the mutex
        // held, so other settings calls wait too.
        sqlite3_busy_timeout(db, 2000);

        auto fail = [&](int code, bool schemaStage) {
            reason = DbError();
            CloseDb();
            // A table that exists with other columns is not our store either.
            bool damaged = IsDamageCode(code) || (schemaStage && (code & 0xff) == SQLITE_ERROR);
            return damaged ? OpenResult::Damaged : OpenResult::Failed;
        };

        // The header is read here first, so a file that is not a database fails now.
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, false);
        // In WAL mode NORMAL does not sync the log at each commit, so a power cut can lose the
        // latest commits while a process crash does not. FULL syncs every commit, at the cost of
        // slower ones.
        const char* sync = durability == Settings::Durability::PowerLoss
                               ? "PRAGMA synchronous=FULL"
                               : "PRAGMA synchronous=NORMAL";
        rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, false);

        // Damage inside the pages only shows when they are read; check them all now so
        // a bad file is caught at start-up rather than half-way through a game.
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return fail(rc, false);
        rc = sqlite3_step(check);
        std::string verdict;
        // A sound file yields the single row "ok"; otherwise the first row describes a problem.
        // The text is copied because finalizing the statement frees it. No row at all leaves
        // `verdict` empty, which also counts as damage.
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc, false);
        if (verdict != "ok") {
            // The report can run to many lines; keep the log line short.
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            if (verdict.size() > 160) verdict = verdict.substr(0, 160) + "...";
            reason = "integrity check: " + verdict;
            CloseDb();
            return OpenResult::Damaged;
        }

        // `value` has no declared type, so SQLite stores what Bind gives it without converting it.
        // LoadRow relies on that when it compares the storage class with the "type" column.
        rc = sqlite3_exec(db,
                          "CREATE TABLE IF NOT EXISTS settings("
                          "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value"
                          ") WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, true);

        sqlite3_stmt* select = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &select, nullptr);
        if (rc != SQLITE_OK) return fail(rc, true);
        int skipped = 0;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            if (!LoadRow(select)) ++skipped;
        }
        sqlite3_finalize(select);
        // The loop also ends on a read error. Rows loaded up to then are dropped, so a partial
        // store is never taken for the full one.
        if (rc != SQLITE_DONE) {
            values.clear();
            return fail(rc, true);
        }
        if (skipped > 0) {
            Log::Warning("Settings: ignored " + std::to_string(skipped) + " malformed entries in " +
                         path);
        }

        rc = sqlite3_prepare_v3(db,
                                "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                                "value = excluded.value",
                                -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_prepare_v3(db, "DELETE FROM settings WHERE key = ?1", -1,
                                    SQLITE_PREPARE_PERSISTENT, &erase, nullptr);
        }
        if (rc != SQLITE_OK) {
            values.clear();
            return fail(rc, true);
        }
        return OpenResult::Ok;
    }

    // Returns false for a row this store could not have written.
    bool LoadRow(sqlite3_stmt* row) {
        const unsigned char* keyText = sqlite3_column_text(row, 0);
        if (!keyText) return false;
        // The length comes from SQLite rather than from a terminator, so a key with a zero byte
        // inside stays whole.
        std::string key(reinterpret_cast<const char*>(keyText),
                        static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        // Asked before the value is read, because a column read may convert the value and make its
        // reported type meaningless.
        int column = sqlite3_column_type(row, 2);
        switch (sqlite3_column_int(row, 1)) {
            case kInt: {
                if (column != SQLITE_INTEGER) return false;
                sqlite3_int64 v = sqlite3_column_int64(row, 2);
                // SQLite integers have 64 bits. A stored 3000000000 does not fit a 32-bit int and
                // is rejected here instead of wrapping to a negative number.
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    return false;
                values[key] = static_cast<int>(v);
                return true;
            }
            case kFloat:
                // SQLite stores NaN as NULL.
                if (column == SQLITE_NULL) {
                    values[key] = std::numeric_limits<float>::quiet_NaN();
                    return true;
                }
                if (column != SQLITE_FLOAT && column != SQLITE_INTEGER) return false;
                values[key] = static_cast<float>(sqlite3_column_double(row, 2));
                return true;
            case kString: {
                if (column != SQLITE_TEXT && column != SQLITE_BLOB) return false;
                const void* data = sqlite3_column_blob(row, 2);
                int size = sqlite3_column_bytes(row, 2);
                // SQLite returns a null pointer for a zero-length value, and std::string must not
                // be built from null, so an empty literal stands in with size 0.
                values[key] = std::string(static_cast<const char*>(data ? data : ""),
                                          static_cast<size_t>(size));
                return true;
            }
            default:
                return false;
        }
    }

    // Moves a damaged file (and its log) aside. Returns false when it cannot be moved.
    bool Quarantine(const std::string& reason) {
        std::string target = path + ".corrupt-" + CorruptSuffix();
        std::error_code ec;
        // A name already taken gets a counter: first the plain time stamp, then the stamp with
        // "-1", "-2" and so on, so an earlier damaged file is not overwritten.
        for (int n = 1; fs::exists(target, ec); ++n) {
            target = path + ".corrupt-" + CorruptSuffix() + "-" + std::to_string(n);
        }
        // The main file goes first. If that fails, nothing has been moved and its log still lies
        // beside it. The connection must be closed by now, as both callers see to.
        fs::rename(path, target, ec);
        if (ec) {
            Log::Error("Settings: store file " + path + " is damaged (" + reason +
                       ") and cannot be moved aside: " + ec.message());
            return false;
        }
        // A stale write-ahead log would be replayed into the fresh file: move it along.
        std::error_code ignored;
        if (fs::exists(path + "-wal", ignored)) fs::rename(path + "-wal", target + "-wal", ignored);
        // The -shm file is only an index into the log, which SQLite builds again when needed, so
        // it is deleted and not kept.
        fs::remove(path + "-shm", ignored);
        Log::Error("Settings: store file " + path + " is damaged (" + reason +
                   "); moved aside to " + target + " and starting with an empty store");
        return true;
    }

    // Opens `path`, replacing a damaged file with a fresh one.
    bool OpenOrRecover() {
        std::string reason;
        OpenResult result = OpenFile(reason);
        if (result == OpenResult::Damaged) {
            values.clear();
            if (!Quarantine(reason)) {
                openError = "the file is damaged (" + reason + ") and cannot be moved aside";
                return false;
            }
            // Tried just once more: if the fresh file is reported damaged as well, the code below
            // treats that as a failure instead of moving files aside in a loop.
            result = OpenFile(reason);
        }
        if (result != OpenResult::Ok) {
            values.clear();
            // SQLite's own text ("unable to open database file") rarely names the cause.
            const std::string why = FileAccess::WhyNotWritable(path);
            openError = why.empty() ? reason : why;
            Log::Error("Settings: cannot open store file " + path + ": " + openError +
                       "; settings are kept in memory only");
            return false;
        }
        return true;
    }

    // Fills the upsert statement without running it. SQLITE_STATIC means SQLite keeps pointers to
    // the key and string, so both must stay unchanged until WriteTransaction clears the bindings.
    int Bind(const std::string& key, const Value& value) {
        // SQLite refuses to bind to a statement that has been stepped and not reset.
        sqlite3_reset(upsert);
        int rc =
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (rc != SQLITE_OK) return rc;
        // The variant index doubles as the stored type: int 0, float 1, string 2. Reordering the
        // types in Value would make existing files load wrongly.
        rc = sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
        if (rc != SQLITE_OK) return rc;
        if (auto* i = std::get_if<int>(&value)) return sqlite3_bind_int(upsert, 3, *i);
        // Widening a float to double is exact, so LoadRow's cast back gives the same number.
        if (auto* f = std::get_if<float>(&value)) return sqlite3_bind_double(upsert, 3, *f);
        const std::string& s = std::get<std::string>(value);
        return sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }

    // One transaction holding every pending change. Returns an SQLite result code.
    int WriteTransaction() {
        // IMMEDIATE takes the write lock at once, so a busy database shows up here, before any
        // change has been made.
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
        // This must come before the single keys. After DeleteAll and then SetInt("a", 1), the
        // table is emptied first and "a" is inserted afterwards; the other way round "a" would be
        // lost.
        if (pendingDeleteAll) {
            rc = sqlite3_exec(db, "DELETE FROM settings", nullptr, nullptr, nullptr);
        }
        // The first error stops the loop and the rollback undoes the steps already taken. `dirty`
        // is only read here; the caller clears it after success, so a failed batch can be sent
        // again in full.
        for (auto it = dirty.begin(); rc == SQLITE_OK && it != dirty.end(); ++it) {
            auto found = values.find(*it);
            sqlite3_stmt* stmt = upsert;
            if (found != values.end()) {
                rc = Bind(*it, found->second);
            } else {
                stmt = erase;
                sqlite3_reset(erase);
                rc = sqlite3_bind_text(erase, 1, it->data(), static_cast<int>(it->size()),
                                       SQLITE_STATIC);
            }
            if (rc == SQLITE_OK) {
                rc = sqlite3_step(stmt);
                if (rc == SQLITE_DONE) rc = SQLITE_OK;
            }
            sqlite3_reset(stmt);
            // Drops the pointers to the key and value, which later changes to the containers may
            // invalidate.
            sqlite3_clear_bindings(stmt);
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }

    // Returns true when nothing is left to write, which includes memory-only mode, where the
    // pending marks are simply dropped. After a failure with the file still open they stay, and
    // the next call tries the whole batch again.
    bool Commit() {
        if (!db) {
            dirty.clear();
            pendingDeleteAll = false;
            return true;
        }
        if (dirty.empty() && !pendingDeleteAll) return true;
        int rc = WriteTransaction();
        if (rc != SQLITE_OK && IsDamageCode(rc)) {
            // The file went bad under us. The in-memory view is the whole store, so
            // rebuild a fresh file from it rather than lose the player's progress.
            std::string reason = DbError();
            CloseDb();
            // Reopening clears `values` or loads rows into it, so the contents are set aside first
            // and put back on both paths.
            auto keep = std::move(values);
            if (Quarantine(reason) && OpenOrRecover()) {
                values = std::move(keep);
                dirty.clear();
                // The new file lacks the unchanged keys too, so all are marked: with three keys
                // held and one changed, three are written. Emptying the table first makes the file
                // match memory whatever it held.
                for (auto& entry : values) dirty.insert(entry.first);
                pendingDeleteAll = true;
                rc = WriteTransaction();
            } else {
                // There is no file now, so `db` stays null. The settings remain readable in
                // memory, and later commits take the branch at the top.
                values = std::move(keep);
                dirty.clear();
                pendingDeleteAll = false;
                return false;
            }
        }
        if (rc != SQLITE_OK) {
            if (!commitFailing) {
                Log::Error("Settings: commit to " + path + " failed: " + DbError() +
                           "; changes are kept and retried");
            }
            commitFailing = true;
            return false;
        }
        commitFailing = false;
        dirty.clear();
        pendingDeleteAll = false;
        return true;
    }

    // The commit needs `path` for recovery and logging, so the fields are cleared after it. Its
    // result is ignored: changes it could not write are dropped with the rest. `openError` is kept
    // for OpenError().
    void CloseAndReset() {
        if (db) {
            Commit();
            CloseDb();
        }
        path.clear();
        values.clear();
        dirty.clear();
        pendingDeleteAll = false;
        commitFailing = false;
    }

    // The key is marked even when the value is the same as before, so the next commit writes it
    // regardless.
    void Set(const std::string& key, Value value) {
        values[key] = std::move(value);
        dirty.insert(key);
    }

    // The stored type must match exactly and nothing is converted: after SetInt("a", 1),
    // GetFloat("a", 2.5f) returns 2.5.
    template <class T>
    T Get(const std::string& key, const T& def) {
        auto it = values.find(key);
        if (it == values.end()) return def;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return def;
    }
};

Store& S() {
    static Store store;
    return store;
}

}  // namespace

// Commits and closes the previous store first, and drops values set while no file was open. On
// failure the settings are empty but usable in memory, and OpenError() tells why.
bool Settings::Open(const std::string& path, Durability durability) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.CloseAndReset();
    s.path = path;
    s.openError.clear();
    s.durability = durability;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // An error here is not checked: if the folder is missing, opening the file fails and reports
    // the cause.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (!s.OpenOrRecover()) {
        s.path.clear();
        return false;
    }
    return true;
}

std::string Settings::OpenError() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.openError;
}

void Settings::Close() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.CloseAndReset();
}

bool Settings::IsOpen() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.db != nullptr;
}

// Empty in memory-only mode, even if recovery failed during a commit and the store still remembers
// the path.
std::string Settings::Path() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.db ? s.path : std::string();
}

int Settings::GetInt(const std::string& key, int def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.Get<int>(key, def);
}

void Settings::SetInt(const std::string& key, int value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.Set(key, value);
}

float Settings::GetFloat(const std::string& key, float def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.Get<float>(key, def);
}

void Settings::SetFloat(const std::string& key, float value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.Set(key, value);
}

std::string Settings::GetString(const std::string& key, const std::string& def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.Get<std::string>(key, def);
}

void Settings::SetString(const std::string& key, const std::string& value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.Set(key, value);
}

bool Settings::HasKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) != 0;
}

void Settings::DeleteKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // A key absent from the view is absent from the file too (or deleted by a pending
    // DeleteAll), so there is nothing to write.
    if (s.values.erase(key) != 0) s.dirty.insert(key);
}

// Changes made earlier are forgotten, since the table is emptied anyway. Keys set afterwards are
// marked anew and survive the commit.
void Settings::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.dirty.clear();
    s.pendingDeleteAll = true;
}

bool Settings::Commit() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.Commit();
}

// Also true for changes made without an open file, until the next Commit drops their marks.
bool Settings::HasPendingWrites() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return !s.dirty.empty() || s.pendingDeleteAll;
}

// All changes of a frame share one transaction. The hook ignores Commit's result, because changes
// that failed to reach an open file stay pending for the next frame.
int Settings::AttachTo(World& world) {
    return world.AddFrameHook(FramePhase::EndOfFrame, [] { Settings::Commit(); });
}

}  // namespace engine
