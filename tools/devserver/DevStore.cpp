/*
 * Runs SQL over one shared connection for all request threads. Each public method takes the mutex
 * first, and the writing ones also open a transaction that they commit as their last step before
 * returning. The helpers LinkDevice and WritePlayer take no lock, so they may be called only while
 * it is held. Reports are stored by device, not by player: the device links are joined in on
 * reading, so a link made later also claims the reports that came before it.
 */
#include "tools/devserver/DevStore.h"

#include <filesystem>

namespace devserver {

namespace {

// Executed at each opening, so it must stay repeatable. IF NOT EXISTS leaves an existing table as
// it is: a column added here does not reach a database made earlier. AUTOINCREMENT keeps ids
// growing without reuse, which reading reports by "id above" relies on, and the UNIQUE udid is
// what lets Login insert without looking first.
constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  udid TEXT NOT NULL UNIQUE,
  android_id TEXT NOT NULL DEFAULT '',
  imei TEXT NOT NULL DEFAULT '',
  package TEXT NOT NULL DEFAULT '',
  app_version TEXT NOT NULL DEFAULT '',
  channel TEXT NOT NULL DEFAULT '',
  balance_cents INTEGER NOT NULL DEFAULT 0,
  has_envelope INTEGER NOT NULL DEFAULT 0,
  logins INTEGER NOT NULL DEFAULT 0,
  looks INTEGER NOT NULL DEFAULT 0,
  grants INTEGER NOT NULL DEFAULT 0,
  opens INTEGER NOT NULL DEFAULT 0,
  wheel_day INTEGER NOT NULL DEFAULT 0,
  wheel_used INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL DEFAULT 0,
  last_seen_ms INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS withdrawals (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id INTEGER NOT NULL REFERENCES players(id),
  uuid TEXT NOT NULL,
  cents INTEGER NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  received_ms INTEGER NOT NULL,
  channel TEXT NOT NULL,
  device TEXT NOT NULL,
  name TEXT NOT NULL,
  json TEXT NOT NULL,
  level INTEGER);
CREATE INDEX IF NOT EXISTS reports_device_level ON reports(device, level);
CREATE TABLE IF NOT EXISTS device_links (
  device TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL);
)sql";

// The order is a contract with ReadPlayer, which reads by position: a column added or moved here
// needs the same change there.
constexpr const char* kPlayerColumns =
    "id, udid, android_id, imei, package, app_version, channel, balance_cents, has_envelope, "
    "logins, looks, grants, opens, wheel_day, wheel_used, created_ms, last_seen_ms";

// The statement must stand on a row. Result columns count from 0, while bound parameters count
// from 1.
Player ReadPlayer(const SqliteStatement& s) {
    Player p;
    p.id = s.Int(0);
    p.udid = s.Text(1);
    p.androidId = s.Text(2);
    p.imei = s.Text(3);
    p.package = s.Text(4);
    p.appVersion = s.Text(5);
    p.channel = s.Text(6);
    p.balanceCents = s.Int(7);
    p.hasEnvelope = s.Int(8) != 0;
    p.logins = s.Int(9);
    p.looks = s.Int(10);
    p.grants = s.Int(11);
    p.opens = s.Int(12);
    p.wheelDay = s.Int(13);
    p.wheelUsed = s.Int(14);
    p.createdMs = s.Int(15);
    p.lastSeenMs = s.Int(16);
    return p;
}

// The condition is pasted into the SQL text, so it must be a literal from this code; values belong
// in `bind`. Only the first row is read, which is enough because the callers filter on the unique
// udid or id.
std::optional<Player> SelectPlayer(SqliteDatabase& db, const char* where, auto&& bind) {
    SqliteStatement s(db, std::string("SELECT ") + kPlayerColumns + " FROM players WHERE " + where);
    bind(s);
    if (!s.Step()) return std::nullopt;
    return ReadPlayer(s);
}

// Fills the members in their declared order, so the struct, this list and kReportColumns must
// change together. The level column is not handed out.
StoredReport ReadReport(const SqliteStatement& s) {
    return {s.Int(0), s.Int(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5), s.Int(6)};
}

// The left join keeps reports whose device has no link and gives them player 0, an id that the
// players table does not assign by itself. The test for an empty device sits in the join
// condition, because in a WHERE it would drop those reports. The device is the primary key of the
// links, so a report cannot appear twice.
constexpr const char* kReportColumns =
    "r.id, r.received_ms, r.channel, r.device, r.name, r.json, COALESCE(d.player_id, 0) "
    "FROM reports r LEFT JOIN device_links d ON d.device = r.device AND r.device != ''";

Withdrawal ReadWithdrawal(const SqliteStatement& s) {
    return {s.Int(0), s.Text(1), s.Int(2), s.Int(3)};
}

}  // namespace

DevStore::DevStore(const std::string& dataDir)
    : db_((std::filesystem::path(dataDir) / "devserver.sqlite").string()) {
    db_.Exec(kSchema);
}

// An empty id is skipped, or all players lacking, say, an IMEI would share one link. A known
// device moves to the newest player, and its earlier reports move with it.
void DevStore::LinkDevice(const std::string& device, int64_t playerId) {
    if (device.empty()) return;
    SqliteStatement(db_, "INSERT OR REPLACE INTO device_links (device, player_id) VALUES (?1, ?2)")
        .Bind(1, device)
        .Bind(2, playerId)
        .Run();
}

// Writes the whole row except udid and created_ms, which keep their inserted values even if the
// caller changed them in `p`.
void DevStore::WritePlayer(const Player& p) {
    SqliteStatement(
        db_,
        "UPDATE players SET android_id = ?2, imei = ?3, package = ?4, app_version = ?5, "
        "channel = ?6, balance_cents = ?7, has_envelope = ?8, logins = ?9, looks = ?10, "
        "grants = ?11, opens = ?12, wheel_day = ?13, wheel_used = ?14, "
        "last_seen_ms = ?15 WHERE id = ?1")
        .Bind(1, p.id)
        .Bind(2, p.androidId)
        .Bind(3, p.imei)
        .Bind(4, p.package)
        .Bind(5, p.appVersion)
        .Bind(6, p.channel)
        .Bind(7, p.balanceCents)
        .Bind(8, int64_t{p.hasEnvelope ? 1 : 0})
        .Bind(9, p.logins)
        .Bind(10, p.looks)
        .Bind(11, p.grants)
        .Bind(12, p.opens)
        .Bind(13, p.wheelDay)
        .Bind(14, p.wheelUsed)
        .Bind(15, p.lastSeenMs)
        .Run();
}

Player DevStore::Login(const LoginInfo& info, int64_t nowMs) {
    std::lock_guard<std::mutex> lock(mu_);
    SqliteTransaction tx(db_);
    // For a known udid the UNIQUE constraint turns this into a no-op, so the balance, counters and
    // creation time survive.
    SqliteStatement(db_, "INSERT OR IGNORE INTO players (udid, created_ms) VALUES (?1, ?2)")
        .Bind(1, info.udid)
        .Bind(2, nowMs)
        .Run();
    // Dereferenced without a test because the insert above left a row for this udid, and the lock
    // is still held.
    Player p = *SelectPlayer(db_, "udid = ?1", [&](SqliteStatement& s) { s.Bind(1, info.udid); });
    p.androidId = info.androidId;
    p.imei = info.imei;
    p.package = info.package;
    p.appVersion = info.appVersion;
    p.channel = info.channel;
    // A new installation finds its first envelope waiting, so a player meets one within
    // the first levels however short the offer intervals are clocked.
    if (p.logins == 0 && p.grants == 0) {
        p.hasEnvelope = true;
        p.grants = 1;
    }
    // Must follow the first-login test, which needs the old count: the first login stores 1, so
    // the second finds 1 and grants nothing.
    p.logins += 1;
    p.lastSeenMs = nowMs;
    WritePlayer(p);
    // A report is filed under the first id its device block carries, so each id of the login has
    // to lead to this player.
    LinkDevice(p.udid, p.id);
    LinkDevice(p.androidId, p.id);
    LinkDevice(p.imei, p.id);
    tx.Commit();
    return p;
}

std::optional<Player> DevStore::FindByUdid(const std::string& udid) {
    std::lock_guard<std::mutex> lock(mu_);
    return SelectPlayer(db_, "udid = ?1", [&](SqliteStatement& s) { s.Bind(1, udid); });
}

std::optional<Player> DevStore::FindById(int64_t id) {
    std::lock_guard<std::mutex> lock(mu_);
    return SelectPlayer(db_, "id = ?1", [&](SqliteStatement& s) { s.Bind(1, id); });
}

// Reading, editing and writing happen under one lock, so two requests for the same player cannot
// overwrite each other's change.
std::optional<Player> DevStore::Update(const std::string& udid, int64_t nowMs,
                                       const Change& change) {
    std::lock_guard<std::mutex> lock(mu_);
    SqliteTransaction tx(db_);
    std::optional<Player> p =
        SelectPlayer(db_, "udid = ?1", [&](SqliteStatement& s) { s.Bind(1, udid); });
    if (!p) return std::nullopt;
    std::optional<Withdrawal> withdrawal;
    // Runs with the mutex held, and the mutex is not recursive: the callback must not call this
    // store, and a slow one holds up the other requests.
    change(*p, withdrawal);
    // Set after the callback, so this time replaces a lastSeenMs the callback wrote.
    p->lastSeenMs = nowMs;
    WritePlayer(*p);
    if (withdrawal) {
        // The player comes from the row just updated; a playerId the callback put into the
        // withdrawal is not used.
        SqliteStatement(db_,
                        "INSERT INTO withdrawals (player_id, uuid, cents, created_ms) "
                        "VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, p->id)
            .Bind(2, withdrawal->uuid)
            .Bind(3, withdrawal->cents)
            .Bind(4, withdrawal->createdMs)
            .Run();
    }
    tx.Commit();
    return p;
}

// The id and playerId inside `r` are ignored: the database assigns the first, and the second is
// worked out on reading.
int64_t DevStore::AddReport(const StoredReport& r, std::optional<int64_t> level,
                            std::optional<int64_t> loginPlayer) {
    std::lock_guard<std::mutex> lock(mu_);
    SqliteTransaction tx(db_);
    SqliteStatement s(db_,
                      "INSERT INTO reports (received_ms, channel, device, name, json, level) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    s.Bind(1, r.receivedMs).Bind(2, r.channel).Bind(3, r.device).Bind(4, r.name).Bind(5, r.json);
    if (level)
        s.Bind(6, *level);
    else
        s.BindNull(6);
    s.Run();
    // Taken before LinkDevice, whose own insert would replace the connection's last id.
    const int64_t id = db_.LastInsertId();
    if (loginPlayer) {
        // The player id comes from the client's record and may not exist in this database. The
        // link is then left out, but the report is still stored.
        SqliteStatement known(db_, "SELECT 1 FROM players WHERE id = ?1");
        known.Bind(1, *loginPlayer);
        if (known.Step()) LinkDevice(r.device, *loginPlayer);
    }
    tx.Commit();
    return id;
}

// Passing the last id received continues without gaps or repeats: with ids 1 to 5 and a limit of
// 2, calls after 0, 2 and 4 return 1-2, 3-4 and 5. SQLite takes a negative limit as no limit.
std::vector<StoredReport> DevStore::Reports(int64_t afterId, int64_t limit) {
    std::lock_guard<std::mutex> lock(mu_);
    SqliteStatement s(
        db_, std::string("SELECT ") + kReportColumns + " WHERE r.id > ?1 ORDER BY r.id LIMIT ?2");
    s.Bind(1, afterId).Bind(2, limit);
    std::vector<StoredReport> out;
    while (s.Step()) out.push_back(ReadReport(s));
    return out;
}

std::vector<StoredReport> DevStore::LatestReports(int64_t limit) {
    std::lock_guard<std::mutex> lock(mu_);
    SqliteStatement s(db_,
                      std::string("SELECT ") + kReportColumns + " ORDER BY r.id DESC LIMIT ?1");
    s.Bind(1, limit);
    std::vector<StoredReport> out;
    while (s.Step()) out.push_back(ReadReport(s));
    return out;
}

int64_t DevStore::ReportCount() {
    std::lock_guard<std::mutex> lock(mu_);
    SqliteStatement s(db_, "SELECT COUNT(*) FROM reports");
    // COUNT yields one row even for an empty table, so the result of the step needs no test.
    s.Step();
    return s.Int(0);
}

// Newest means the highest id, not the latest created_ms, so equal times or a clock set back do
// not change the answer.
std::optional<Withdrawal> DevStore::LastWithdrawal(int64_t playerId) {
    std::lock_guard<std::mutex> lock(mu_);
    SqliteStatement s(db_,
                      "SELECT player_id, uuid, cents, created_ms FROM withdrawals "
                      "WHERE player_id = ?1 ORDER BY id DESC LIMIT 1");
    s.Bind(1, playerId);
    if (!s.Step()) return std::nullopt;
    return ReadWithdrawal(s);
}

std::vector<Withdrawal> DevStore::LatestWithdrawals(int64_t limit) {
    std::lock_guard<std::mutex> lock(mu_);
    SqliteStatement s(db_,
                      "SELECT player_id, uuid, cents, created_ms FROM withdrawals "
                      "ORDER BY id DESC LIMIT ?1");
    s.Bind(1, limit);
    std::vector<Withdrawal> out;
    while (s.Step()) out.push_back(ReadWithdrawal(s));
    return out;
}

// In order of creation, so the limit cuts off the newest players.
std::vector<Player> DevStore::Players(int64_t limit) {
    std::lock_guard<std::mutex> lock(mu_);
    SqliteStatement s(
        db_, std::string("SELECT ") + kPlayerColumns + " FROM players ORDER BY id LIMIT ?1");
    s.Bind(1, limit);
    std::vector<Player> out;
    while (s.Step()) out.push_back(ReadPlayer(s));
    return out;
}

std::vector<RankRow> DevStore::Ranking(std::optional<int64_t> weekSinceMs) {
    std::lock_guard<std::mutex> lock(mu_);
    // The inner MAX is the aggregate over the reports of all devices linked to the player; the
    // outer one, with two arguments, is a plain function that stops at 0. A highest level of 7
    // gives 6, while a player without level reports falls back to 1 and gives 0.
    const char* overall =
        "SELECT p.id, MAX(COALESCE((SELECT MAX(r.level) FROM reports r JOIN device_links d "
        "ON d.device = r.device WHERE d.player_id = p.id AND r.level IS NOT NULL), 1) - 1, 0) AS n "
        "FROM players p ORDER BY n DESC, p.id";
    // Repeated loads count once and level 1 not at all: loads of 1, 4, 4 and 5 since the start
    // give 2. Players with none stay in the list with 0.
    const char* weekly =
        "SELECT p.id, (SELECT COUNT(DISTINCT r.level) FROM reports r JOIN device_links d "
        "ON d.device = r.device WHERE d.player_id = p.id AND r.level >= 2 "
        "AND r.received_ms >= ?1) AS n FROM players p ORDER BY n DESC, p.id";
    SqliteStatement s(db_, weekSinceMs ? weekly : overall);
    // Only the weekly query has a parameter to bind.
    if (weekSinceMs) s.Bind(1, *weekSinceMs);
    std::vector<RankRow> out;
    while (s.Step()) out.push_back({s.Int(0), s.Int(1)});
    return out;
}

}  // namespace devserver
