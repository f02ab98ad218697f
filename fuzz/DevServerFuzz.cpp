// The devserver's request handling, driven in-process through the entry point the
// HTTPS server itself uses. An input is one or more requests separated by a line
// "%%"; each request is written the way it goes on the wire:
//   METHOD PATH
//   Header: value
//   (empty line)
//   body
// Every input starts on an empty store, so a failing input reproduces alone.
// Beyond "no crash": no request the game or anyone else could send is answered with a
// 5xx (a refusal is a 4xx with its reason), a JSON reply is JSON text, and the store
// passes SQLite's integrity check afterwards.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "tools/devserver/DevLog.h"
#include "tools/devserver/DevRandom.h"
#include "tools/devserver/DevStore.h"
#include "tools/devserver/RequestRouter.h"

namespace fs = std::filesystem;
using namespace devserver;

namespace {

// A scratch folder for the store and the served document, removed when the run ends.
struct Scratch {
    fs::path dir;
    fs::path doc;
    Scratch() {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (base / "idiom-devserver-fuzz.XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        dir = name;
        doc = dir / "GameConfig.json";
        std::FILE* out = std::fopen(doc.c_str(), "w");
        if (!out) std::abort();
        std::fputs(R"({"configs":[{"userLabel":"Dev"}]})", out);
        std::fclose(out);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + separator.size();
    }
}

httplib::Request ReadRequest(std::string_view text) {
    httplib::Request req;
    const size_t headEnd = text.find("\n\n");
    const std::string_view head = text.substr(0, headEnd);
    if (headEnd != std::string_view::npos) req.body = std::string(text.substr(headEnd + 2));
    const std::vector<std::string_view> lines = Split(head, "\n");
    const std::string_view first = lines.front();
    const size_t space = first.find(' ');
    req.method = std::string(first.substr(0, space));
    if (space != std::string_view::npos) req.path = std::string(first.substr(space + 1));
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t colon = lines[i].find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view value = lines[i].substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        req.headers.emplace(std::string(lines[i].substr(0, colon)), std::string(value));
    }
    return req;
}

void CheckIntegrity(const fs::path& file) {
    sqlite3* db = nullptr;
    FUZZ_CHECK(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    FUZZ_CHECK(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK);
    FUZZ_CHECK(sqlite3_step(stmt) == SQLITE_ROW);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    FUZZ_CHECK(verdict && std::string_view(verdict) == "ok");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    Scratch& scratch = TheScratch();
    static DevLog log("/dev/null");
    const fs::path storeDir = scratch.dir / "store";
    {
        std::error_code ec;
        fs::remove_all(storeDir, ec);
        fs::create_directories(storeDir);
        DevStore store(storeDir.string());
        DevRandom random(1);
        int64_t now = 1'700'000'000'000;  // steps a minute per request
        RequestRouter router(
            store, [&now] { return now; }, random, scratch.doc.string(),
            (scratch.dir / "ca.pem").string(), log);
        for (std::string_view text : Split(fuzz::Text(data, size), "\n%%\n")) {
            const RequestRouter::Outcome outcome = router.Answer(ReadRequest(text));
            const Reply& reply = outcome.reply;
            if (reply.status >= 500)
                std::fprintf(stderr, "status %d%s\n", reply.status, outcome.note.c_str());
            FUZZ_CHECK(reply.status >= 200 && reply.status < 500);
            if (reply.status >= 400) FUZZ_CHECK(!reply.body.empty());
            if (reply.status == 200 && reply.contentType == "application/json")
                FUZZ_CHECK(nlohmann::json::accept(reply.body));
            now += 60'000;
        }
    }
    CheckIntegrity(storeDir / "devserver.sqlite");
    return 0;
}
