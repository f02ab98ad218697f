/*
 * Every test gets a fresh temporary folder, a log, a running server and a client, built in that
 * order and torn down in reverse. Requests go through Link, Login and Event, which shape the
 * payload and hand it to the client, and the server takes the time from now_, so a test moves the
 * clock by writing that field. RestartServer swaps the server and client while the folder,
 * document, log and clock stay, which is how persistence is tested. A client is built from one
 * server's port and CA path, so it is replaced together with the server.
 */
#pragma once
// A devserver on a free loopback port with its own data folder, a seeded random
// source and a clock the test sets, plus a client that trusts its CA.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tools/devserver/DevClient.h"
#include "tools/devserver/DevServer.h"

namespace devserver_test {

namespace fs = std::filesystem;

// 2026-12-23, a Wednesday, 12:26:40 in UTC+8.
constexpr int64_t kStartMs = 1798000000000LL;

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as an empty
// string.
inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DevServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id, suite and test name keep concurrent runs apart, and a folder left under
        // the same name is removed first.
        dir_ = fs::temp_directory_path() / ("devserver-" + std::to_string(::getpid()) + "-" +
                                            info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        doc_ = dir_ / "doc.json";
        std::ofstream(doc_) << R"({"configs":[{"userLabel":"Dev"}]})";
        // The log must exist before StartServer, which passes the server a plain pointer to it.
        log_ = std::make_unique<devserver::DevLog>((dir_ / "log.txt").string());
        StartServer();
    }
    void TearDown() override {
        // The server goes before the log it points to, and the folder goes last, once its users
        // are gone.
        client_.reset();
        server_.reset();
        log_.reset();
        fs::remove_all(dir_);
    }

    void StartServer() {
        devserver::DevServer::Settings s;
        s.dataDir = (dir_ / "data").string();
        // Port 0 lets the system pick a free port, so the real number is known only from Port().
        s.port = 0;
        s.docPath = doc_.string();
        s.log = log_.get();
        // A fixed seed repeats the same draws on each run.
        s.seed = 7;
        s.clock = [this] { return now_.load(); };
        server_ = std::make_unique<devserver::DevServer>(std::move(s));
        server_->Start();
        client_ = std::make_unique<devserver::DevClient>(server_->Port(), server_->Tls().caCert);
    }
    void RestartServer() {
        // The old server is destroyed before the next one opens the same data folder.
        client_.reset();
        server_.reset();
        StartServer();
    }

    devserver::DevClient::Response Link(const std::string& route, const nlohmann::json& body,
                                        const std::string& udid = "udid-1") {
        return client_->Link("/redpacket/" + route, body, udid);
    }
    // A login as the game sends it; returns the reply.
    nlohmann::json Login(const std::string& udid = "udid-1", const std::string& androidId = "") {
        const auto r = Link("login/v2",
                            {{"device", "android"},
                             {"deviceidfa", androidId},
                             {"appversion", "1.0.0"},
                             {"deviceudid", udid},
                             {"gamePackage", devserver::DevClient::kPackage},
                             {"realGamePackage", devserver::DevClient::kPackage},
                             {"channelId", "default"},
                             {"IMEI", ""}},
                            udid);
        EXPECT_EQ(r.status, 200) << r.body;
        return r.Json();
    }
    // An own-tracker record as the game posts it, for the device `androidId`.
    devserver::DevClient::Response Event(const std::string& name, const nlohmann::json& params,
                                         const std::string& androidId = "android-1") {
        nlohmann::json record = {{"eventName", name},
                                 {"userInfo",
                                  {{"identifier", devserver::DevClient::kPackage},
                                   {"idfa", ""},
                                   {"channelID", "default"},
                                   {"AndroidID", androidId},
                                   {"IMEI", ""},
                                   {"OAID", ""},
                                   {"currentTimeMillis", std::to_string(now_.load())}}},
                                 {"parameters", params},
                                 {"atadInfoParameters", nlohmann::json::object()}};
        return client_->Report("/event", record.dump());
    }
    std::string LogText() const { return ReadText(dir_ / "log.txt"); }

    fs::path dir_;
    fs::path doc_;
    // Atomic, so the server's clock callback can read it from another thread while the test writes
    // it.
    std::atomic<int64_t> now_{kStartMs};
    std::unique_ptr<devserver::DevLog> log_;
    std::unique_ptr<devserver::DevServer> server_;
    std::unique_ptr<devserver::DevClient> client_;
};

}  // namespace devserver_test
