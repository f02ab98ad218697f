// The server as a whole: TLS trust, the configuration document, refusals of malformed
// requests, the status page and state kept across restarts.
#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/DevServer.h"

namespace devserver_test {

using DevServerTest = DevServerFixture;

// The same CA must work for the numeric address and for a host name, so the server certificate has
// to cover both.
TEST_F(DevServerTest, ClientsTrustItOnlyThroughItsCa) {
    EXPECT_EQ(client_->Get("/").status, 200);
    devserver::DevClient byName(server_->Port(), server_->Tls().caCert, "localhost");
    EXPECT_EQ(byName.Get("/").status, 200);
    // Verification stays on: a client without the CA refuses the server.
    httplib::SSLClient plain("127.0.0.1", server_->Port());
    plain.enable_server_certificate_verification(true);
    plain.set_ca_cert_path(doc_.c_str());  // a file holding no certificate at all
    // The result is false when no HTTP reply arrived at all, which is what a failed TLS handshake
    // gives; a refusal with a status code would still test true.
    EXPECT_FALSE(plain.Get("/"));
    EXPECT_NE(ReadText(server_->Tls().caKey).find("PRIVATE KEY"), std::string::npos);
    // The mask leaves just the group bits: mode 0600 gives none, while 0640 would leave the group
    // read bit and fail.
    EXPECT_EQ(fs::status(server_->Tls().caKey).permissions() & fs::perms::group_all,
              fs::perms::none);
}

TEST_F(DevServerTest, ServesTheDocumentFileAsItIsNow) {
    // The query string takes no part in finding the document; the request below has none and gets
    // the same route.
    const auto first = client_->Get("/config/idiom/GameConfig.json?version=1.0.0&t=1798045952498");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, ReadText(doc_));
    // The temporary stream closes at the end of this statement, so the new text is on disk before
    // the next request. No restart follows, so a copy cached at start would fail the check.
    std::ofstream(doc_) << R"({"configs":[{"userLabel":"Edited"}]})";
    EXPECT_EQ(client_->Get("/config/idiom/GameConfig.json").body,
              R"({"configs":[{"userLabel":"Edited"}]})");
    // A missing document is a server error, not a 404, because the route itself exists.
    fs::remove(doc_);
    EXPECT_EQ(client_->Get("/config/idiom/GameConfig.json").status, 500);
}

TEST_F(DevServerTest, SaysAtStartWhenTheDocumentWouldNotLoadInTheGame) {
    // The log file spans both starts, so this first check proves that the message found later came
    // from the restart.
    EXPECT_EQ(LogText().find("does not load"), std::string::npos);
    std::ofstream(doc_) << R"({"configs":[{"MaxLives":"many"}]})";
    // The restart still goes through with the bad document: the problem is reported in the log and
    // does not stop the server.
    RestartServer();
    EXPECT_NE(LogText().find("does not load as the game's configuration"), std::string::npos)
        << LogText();
}

// Each case sends one faulty request through Raw, which takes the path, headers and body as given,
// where Link would build a valid one. The login comes first so that udid-1 is a known player whose
// state can be checked afterwards.
TEST_F(DevServerTest, RefusesMalformedLinkRequestsWithTheReason) {
    Login();
    // Built by count, since a literal made of zero characters would convert to an empty string.
    const std::string zeros(4, '\0');
    struct Case {
        const char* name;
        std::string path;
        httplib::Headers headers;
        std::string body;
        int status;
        const char* reason;
    };
    const httplib::Headers good = {{"gamePackage", "cn.morvik.idiomcrossword"},
                                   {"deviceudid", "udid-1"}};
    // 1e400 is valid JSON but beyond a double, whose limit is about 1.8e308. The 70000 leading
    // spaces are legal JSON whitespace, so with the braces and the zero tail that body is 70006
    // bytes and wrong only in its size.
    const Case cases[] = {
        {"no package header",
         "/redpacket/look/ad/v2",
         {{"deviceudid", "udid-1"}},
         "{}" + zeros,
         400,
         "gamePackage"},
        {"no device header",
         "/redpacket/look/ad/v2",
         {{"gamePackage", "p"}},
         "{}" + zeros,
         400,
         "deviceudid"},
        {"device header with a space",
         "/redpacket/look/ad/v2",
         {{"gamePackage", "p"}, {"deviceudid", "a b"}},
         "{}" + zeros,
         400,
         "deviceudid"},
        {"device header too long",
         "/redpacket/look/ad/v2",
         {{"gamePackage", "p"}, {"deviceudid", std::string(200, 'a')}},
         "{}" + zeros,
         400,
         "deviceudid"},
        {"no zero tail", "/redpacket/look/ad/v2", good, "{}", 400, "four zero bytes"},
        {"not JSON", "/redpacket/look/ad/v2", good, "{oops" + zeros, 400, "not JSON"},
        {"not an object", "/redpacket/look/ad/v2", good, "[]" + zeros, 400, "not an object"},
        {"number out of range", "/redpacket/look/ad/v2", good,
         R"({"currentPassedID":1e400})" + zeros, 400, "out of range"},
        {"field of the wrong type", "/redpacket/look/ad/v2", good,
         R"({"currentPassedID":"x"})" + zeros, 400, "currentPassedID"},
        {"withdrawal amount not a number", "/redpacket/cash/trigger/v2", good,
         R"({"cashNum":"30"})" + zeros, 400, "cashNum"},
        {"login for another device", "/redpacket/login/v2", good,
         R"({"deviceudid":"udid-2"})" + zeros, 400, "differs"},
        {"rank without its fields", "/redpacket/rank", good, "{}" + zeros, 400, "required"},
        {"rank of no kind", "/redpacket/rank", good, R"({"userID":1,"rankType":3})" + zeros, 400,
         "rankType"},
        {"body over the bound", "/redpacket/look/ad/v2", good,
         std::string(70000, ' ') + "{}" + zeros, 413, "larger"},
        {"unknown route", "/redpacket/nothing/v2", good, "{}" + zeros, 404, "no such route"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = client_->Raw(c.path, c.headers, c.body);
        EXPECT_EQ(r.status, c.status);
        // Most cases share status 400, so the reason text is what shows that the intended check
        // refused the request.
        EXPECT_NE(r.body.find(c.reason), std::string::npos) << r.body;
    }
    // A body past the overall bound is cut off by the HTTP layer itself.
    EXPECT_EQ(client_->Raw("/event", {}, std::string(devserver::DevServer::kMaxReportBody + 1, 'a'))
                  .status,
              413);
    // Nothing of it changed the player, and the server still serves.
    EXPECT_EQ(server_->Store().FindByUdid("udid-1")->looks, 0);
    // The same route with a well-formed body is accepted, and -1 is a valid value for this field.
    EXPECT_EQ(Link("look/ad/v2", {{"currentPassedID", -1}}).status, 200);
    // The log names route and reason, never the body.
    EXPECT_NE(
        LogText().find("POST /redpacket/look/ad/v2 -> 400 (header \"gamePackage\" is missing)"),
        std::string::npos);
    // This word was in the body of the "not JSON" case, so finding it would mean that request text
    // had reached the log.
    EXPECT_EQ(LogText().find("oops"), std::string::npos);
    // A line break in the path cannot forge a log line.
    EXPECT_EQ(client_->Raw("/x%0A2026 forged", good, "{}" + zeros).status, 404);
    EXPECT_EQ(LogText().find("\n2026 forged"), std::string::npos);
    // %0A decodes to a line feed, and the log writes "?" in its place, which keeps the whole path
    // on one line.
    EXPECT_NE(LogText().find("/x?2026 forged"), std::string::npos);
}

TEST_F(DevServerTest, KeepsPlayersReportsAndItsCaAcrossRestarts) {
    const int64_t id = Login()["id"];
    // Whether a look grants an envelope is up to the server's draw, so the test asks until one is
    // granted; the fixed seed makes the number of tries repeatable.
    while (!Link("look/ad/v2", {{"currentPassedID", -1}}).Json()["hasRedPacket"]) {
    }
    Link("cash/v2", nlohmann::json::object());
    // The wheel's reply carries the balance after both steps, and this turn leaves four of the
    // day's five.
    const double balance = Link("turntable/trigger/v2", nlohmann::json::object()).Json()["sumCash"];
    ASSERT_GT(balance, 0.0);
    Event("Level", {{"levelId", "4"}});
    const std::string ca = ReadText(server_->Tls().caCert);
    const std::string cert = ReadText(server_->Tls().serverCert);

    // The restarted server reads the same data folder under the same clock value, so it is still
    // the same day and the used turn must stay used.
    RestartServer();
    const nlohmann::json again = Login();
    EXPECT_EQ(again["id"], id);
    EXPECT_EQ(again["surplusTurntableNum"], 4);
    EXPECT_NEAR(again["sumCash"].get<double>(), balance, 1e-9);
    EXPECT_EQ(server_->Store().ReportCount(), 1);
    EXPECT_EQ(ReadText(server_->Tls().caCert), ca);
    // Unchanged certificate text shows that the stored files were reused and not issued again at
    // start.
    EXPECT_EQ(ReadText(server_->Tls().serverCert), cert);
    // A damaged server certificate is made again from the same CA.
    std::ofstream(server_->Tls().serverCert) << "damaged";
    // The CA must survive the repair, or clients that already trust it would refuse the new server
    // certificate.
    RestartServer();
    EXPECT_EQ(ReadText(server_->Tls().caCert), ca);
    EXPECT_NE(ReadText(server_->Tls().serverCert), cert);
    EXPECT_EQ(client_->Get("/").status, 200);
}

TEST_F(DevServerTest, StatusPageShowsPlayersRankingsAndReportsEscaped) {
    // Both the device id and the event name come from requests, so each carries markup to show
    // that the page escapes them.
    Login("udid-<1>");
    Event("<script>alert(1)</script>", nlohmann::json::object());
    const auto page = client_->Get("/");
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("udid-&lt;1&gt;"), std::string::npos);
    EXPECT_NE(page.body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    // This also requires that the page has no plain script tag of its own; adding one would break
    // the check.
    EXPECT_EQ(page.body.find("<script>"), std::string::npos);
    for (const char* section :
         {"Players", "Withdrawals", "Overall ranking", "Weekly ranking", "Latest reports"})
        EXPECT_NE(page.body.find(section), std::string::npos) << section;
    EXPECT_EQ(client_->Get("/nothing").status, 404);
}

// The second server has its own data folder, so the port is the one thing in conflict. The
// constructor throws, which means the port is claimed there and not in Start.
TEST_F(DevServerTest, ASecondServerCannotShareItsPort) {
    devserver::DevServer::Settings s;
    s.dataDir = (dir_ / "other").string();
    s.port = server_->Port();
    s.docPath = doc_.string();
    s.log = log_.get();
    EXPECT_THROW(devserver::DevServer{std::move(s)}, std::runtime_error);
}

// RouteOf drops leading slashes, the redpacket prefix when present and a trailing slash, but keeps
// inner ones: "/redpacket//login/v2" gives "login/v2". It is static, so no server is needed.
TEST(DevServerRouteTest, FindsTheRouteUnderAnyBaseForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"/redpacket//login/v2", "login/v2"},
        {"/redpacket/login/v2", "login/v2"},
        {"/login/v2", "login/v2"},
        {"/redpacket//rank", "rank"},
        {"/event", "event"},
        {"//MusicError/", "MusicError"},
        {"/", ""},
        {"/config/idiom/GameConfig.json", "config/idiom/GameConfig.json"},
    };
    for (const auto& [path, route] : cases)
        EXPECT_EQ(devserver::RequestRouter::RouteOf(path), route) << path;
}

}  // namespace devserver_test
