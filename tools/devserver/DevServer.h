#pragma once
// One HTTPS server on 127.0.0.1 for every remote service the game talks to: the
// configuration document (GET under "/config/"), the report collectors ("/event",
// "/MusicError"), the red-envelope routes and the game-server routes (POST, under an
// optional "/redpacket" base path), and the status page at "/".
#include <httplib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "tools/devserver/CertificateAuthority.h"
#include "tools/devserver/DevClock.h"
#include "tools/devserver/DevLog.h"
#include "tools/devserver/DevRandom.h"
#include "tools/devserver/DevStore.h"
#include "tools/devserver/RequestRouter.h"

namespace devserver {

class DevServer {
public:
    static constexpr size_t kMaxReportBody = 1 << 20;  // bytes; the long report frame
    static constexpr int kTimeoutSeconds = 5;  // each read and write of a connection
    static constexpr int kKeepAliveSeconds = 2;
    static constexpr int kThreads = 64;  // one per open connection being served

    struct Settings {
        std::string dataDir;
        int port = 8443;  // 0: any free port
        std::string docPath;
        DevLog* log = nullptr;  // required
        uint64_t seed = DevRandom::SystemSeed();
        Clock clock = SystemNowMs;
    };

    // Makes the data folder, the CA and the database and binds the port. Throws
    // std::runtime_error with the reason when any of it fails.
    explicit DevServer(Settings settings);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    int Port() const { return port_; }
    const CertificateAuthority::Files& Tls() const { return tls_; }
    DevStore& Store() { return *store_; }

    // Serves until Stop(); on the calling thread.
    void Run();
    // Serves on a thread of its own; returns once the server accepts connections.
    void Start();
    // Stops serving; safe from any thread, and more than once.
    void Stop();

private:
    void Handle(const httplib::Request& req, httplib::Response& res);

    Settings settings_;
    CertificateAuthority::Files tls_;
    std::unique_ptr<DevStore> store_;
    DevRandom random_;
    std::unique_ptr<RequestRouter> router_;
    std::unique_ptr<httplib::SSLServer> http_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace devserver
