/*
 * Builds the whole status page as one HTML string. Render reads the store and the game service
 * afresh for each request and writes one section after another into a single stream. A local Table
 * puts the rows in place and passes each cell through Escape, while Time and Money turn stored
 * numbers into text. Nothing is kept between calls.
 */
#include "tools/devserver/StatusPage.h"

#include <ctime>
#include <sstream>

#include "tools/devserver/RedPacketService.h"
#include "tools/devserver/WheelTurns.h"

namespace devserver {

namespace {

// Zero or a negative value counts as no time and gives an empty cell. Parts of a second are cut
// off: 61500 ms becomes 61 s, shown as 00:01:01 on the epoch day.
std::string Time(int64_t ms) {
    if (ms <= 0) return "";
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &tm);
    return std::string(out) + " UTC";
}

std::string Money(int64_t cents) {
    char out[32];
    std::snprintf(out, sizeof out, "%.2f", Yuan(cents));
    return out;
}

// Rows of table cells; every cell is escaped.
class Table {
public:
    // The heads go out unescaped, so pass only fixed text here. The stream is held by reference
    // and must outlive the table.
    Table(std::ostringstream& out, std::initializer_list<const char*> heads) : out_(out) {
        out_ << "<table><tr>";
        for (const char* h : heads) out_ << "<th>" << h << "</th>";
        out_ << "</tr>\n";
    }
    // The closing tag is written when the object goes out of scope, which is why Render gives each
    // table its own block: without it the next heading would land inside the table.
    ~Table() { out_ << "</table>\n"; }
    // The cell count is not checked against the heads; callers must keep both lists in the same
    // order.
    void Row(std::initializer_list<std::string> cells) {
        out_ << "<tr>";
        for (const std::string& c : cells) out_ << "<td>" << StatusPage::Escape(c) << "</td>";
        out_ << "</tr>\n";
    }

private:
    std::ostringstream& out_;
};

}  // namespace

// Works in one pass over the input, so the ampersand of an entity just written is not escaped
// again. Bytes of multi-byte UTF-8 characters match no case and pass through unchanged.
std::string StatusPage::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string StatusPage::Render(DevStore& store, GameService& game, const std::string& caFile,
                               int64_t now) {
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>devserver</title>"
           "<style>body{font-family:sans-serif;margin:1em}table{border-collapse:collapse;"
           "margin-bottom:1.5em}td,th{border:1px solid #ccc;padding:2px 6px;text-align:left}"
           "td{font-family:monospace}</style></head><body>\n<h1>devserver</h1>\n<p>CA file: "
        << Escape(caFile) << "<br>Reports stored: " << store.ReportCount() << "</p>\n";

    out << "<h2>Players</h2>\n";
    {
        Table t(out, {"id", "udid", "package", "version", "balance (yuan)", "envelope waiting",
                      "logins", "checks", "granted", "opened", "wheel turns left", "last seen"});
        // The wheel column depends on the day of `now`: 3 turns used on that day leave 2 of 5,
        // while a count from another day leaves the full 5.
        for (const Player& p : store.Players(kRows))
            t.Row({std::to_string(p.id), p.udid, p.package, p.appVersion, Money(p.balanceCents),
                   p.hasEnvelope ? "yes" : "no", std::to_string(p.logins), std::to_string(p.looks),
                   std::to_string(p.grants), std::to_string(p.opens),
                   std::to_string(WheelTurnsLeft(p, now)), Time(p.lastSeenMs)});
    }

    out << "<h2>Withdrawals</h2>\n";
    {
        Table t(out, {"player", "order", "amount (yuan)", "time"});
        for (const Withdrawal& w : store.LatestWithdrawals(kRows))
            t.Row({std::to_string(w.playerId), w.uuid, Money(w.cents), Time(w.createdMs)});
    }

    for (int64_t type : {int64_t{1}, int64_t{2}}) {
        out << "<h2>" << (type == 1 ? "Overall ranking" : "Weekly ranking") << "</h2>\n";
        Table t(out, {"rank", "name", "levels passed"});
        // Held by value, because the reply it is taken from is gone after this statement.
        const nlohmann::json rows = game.Ranking(type, 0)["rankList"];
        // The rank is the position in the list, counted from 1. The score is read as a double and
        // cast, so that it prints as 12 and not 12.000000.
        for (size_t i = 0; i < rows.size(); ++i)
            t.Row({std::to_string(i + 1), rows[i]["nickname"].get<std::string>(),
                   std::to_string(static_cast<int64_t>(rows[i]["param"].get<double>()))});
    }

    out << "<h2>Latest reports</h2>\n";
    {
        Table t(out, {"id", "received", "channel", "device", "player", "name", "record"});
        // A record of 400 bytes is shown whole; one of 401 is cut to 400 plus three dots. The cut
        // comes before Row escapes the text, so it cannot split an entity.
        for (const StoredReport& r : store.LatestReports(kRows))
            t.Row({std::to_string(r.id), Time(r.receivedMs), r.channel, r.device,
                   r.playerId > 0 ? std::to_string(r.playerId) : "", r.name,
                   r.json.size() > 400 ? r.json.substr(0, 400) + "..." : r.json});
    }
    out << "</body></html>\n";
    return out.str();
}

}  // namespace devserver
