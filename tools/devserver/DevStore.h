#pragma once
// The devserver's state in one SQLite file: red-envelope players, their withdrawals,
// every report the collectors received and which device belongs to which player.
// Safe to call from any thread; each call is one transaction.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/SqliteDatabase.h"

namespace devserver {

struct Player {
    int64_t id = 0;
    std::string udid;       // the "deviceudid" the player logged in with; unique
    std::string androidId;  // "deviceidfa" of the login
    std::string imei;
    std::string package;  // "gamePackage" of the login
    std::string appVersion;
    std::string channel;
    int64_t balanceCents = 0;
    bool hasEnvelope = false;  // an envelope was granted and not opened yet
    int64_t logins = 0;
    int64_t looks = 0;      // envelope checks asked
    int64_t grants = 0;     // envelopes granted
    int64_t opens = 0;      // envelopes opened
    int64_t wheelDay = 0;   // day number the wheel count below belongs to
    int64_t wheelUsed = 0;  // wheel turns taken on that day
    int64_t createdMs = 0;
    int64_t lastSeenMs = 0;
};

struct Withdrawal {
    int64_t playerId = 0;
    std::string uuid;
    int64_t cents = 0;
    int64_t createdMs = 0;
};

// One record received by a report collector.
struct StoredReport {
    int64_t id = 0;
    int64_t receivedMs = 0;
    std::string channel;   // "event" or "error"
    std::string device;    // device identity found in the record; may be empty
    std::string name;      // event name ("MusicError" for error reports)
    std::string json;      // the record as received (events) or wrapped (errors)
    int64_t playerId = 0;  // the player the device belongs to, when known (read only)
};

struct RankRow {
    int64_t playerId = 0;
    int64_t levels = 0;  // levels passed (overall) or levels passed this week
};

struct LoginInfo {
    std::string udid;
    std::string androidId;
    std::string imei;
    std::string package;
    std::string appVersion;
    std::string channel;
};

class DevStore {
public:
    // Opens or creates "devserver.sqlite" under `dataDir` (which must exist).
    explicit DevStore(const std::string& dataDir);

    // Creates the player on first login (with one envelope granted), counts the login and
    // links the device ids.
    Player Login(const LoginInfo& info, int64_t nowMs);
    std::optional<Player> FindByUdid(const std::string& udid);
    std::optional<Player> FindById(int64_t id);

    // Reads the player, lets `change` edit it (and optionally fill a withdrawal to
    // record), writes both back in one transaction. Empty when the udid is unknown.
    using Change = std::function<void(Player&, std::optional<Withdrawal>&)>;
    std::optional<Player> Update(const std::string& udid, int64_t nowMs, const Change& change);

    // Stores one report. `level` is the level number of a "Level" event; `loginPlayer`
    // the player id announced by a login-success event, which ties the device to it.
    int64_t AddReport(const StoredReport& report, std::optional<int64_t> level,
                      std::optional<int64_t> loginPlayer);
    // Reports with an id above `afterId`, oldest first, at most `limit`.
    std::vector<StoredReport> Reports(int64_t afterId, int64_t limit);
    // The newest `limit` reports, newest first.
    std::vector<StoredReport> LatestReports(int64_t limit);
    int64_t ReportCount();

    std::optional<Withdrawal> LastWithdrawal(int64_t playerId);
    std::vector<Withdrawal> LatestWithdrawals(int64_t limit);
    std::vector<Player> Players(int64_t limit);

    // Every player with the levels passed according to the "Level" events of their
    // devices: overall, the highest level loaded minus one; with `weekSinceMs`, how many
    // distinct levels from 2 up were loaded since then (loading level N means N - 1 was
    // passed). Best first, ties by id.
    std::vector<RankRow> Ranking(std::optional<int64_t> weekSinceMs);

private:
    void LinkDevice(const std::string& device, int64_t playerId);
    void WritePlayer(const Player& p);

    std::mutex mu_;
    SqliteDatabase db_;
};

}  // namespace devserver
