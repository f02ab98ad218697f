#include "tools/devserver/DevServer.h"

#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "config/GameConfigGroup.h"
#include "config/IdiomConfig.h"

namespace devserver {

namespace fs = std::filesystem;

namespace {

// Says in the log when the document would not load in the game, so a developer who
// edits it sees the mistake at once. It is served either way: the game's own
// handling of a bad document is worth seeing too.
void CheckDocument(const std::string& path, DevLog& log) {
    std::string why;
    const std::string text = RequestRouter::ReadDocument(path, why);
    if (!why.empty()) {
        log.Line("devserver: configuration document: " + why);
        return;
    }
    try {
        using Group = MorvikGames::Config::GameConfigGroup<MorvikGames::Config::IdiomConfig>;
        const Group group = engine::FromJson<Group>(text);
        if (group.configs.empty()) throw engine::JsonError("\"configs\" holds no record");
    } catch (const engine::JsonError& e) {
        log.Line("devserver: configuration document " + path +
                 " does not load as the game's configuration: " + e.what());
    }
}

// A request path as it goes into the log: decoded paths may hold line breaks or
// other control characters, which would forge log lines.
std::string LoggedPath(const std::string& path) {
    std::string out;
    for (char c : path.substr(0, 200))
        out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
    if (path.size() > 200) out += "...";
    return out;
}

}  // namespace

DevServer::DevServer(Settings settings) : settings_(std::move(settings)), random_(settings_.seed) {
    if (!settings_.log) throw std::runtime_error("devserver: no log");
    std::error_code ec;
    fs::create_directories(settings_.dataDir, ec);
    if (ec)
        throw std::runtime_error("cannot make the data folder " + settings_.dataDir + ": " +
                                 ec.message());
    std::string made;
    tls_ = CertificateAuthority::Ensure(settings_.dataDir, made);
    if (!made.empty()) settings_.log->Line("devserver: made " + made + " in " + settings_.dataDir);
    store_ = std::make_unique<DevStore>(settings_.dataDir);
    router_ = std::make_unique<RequestRouter>(*store_, settings_.clock, random_, settings_.docPath,
                                              tls_.caCert, *settings_.log);
    CheckDocument(settings_.docPath, *settings_.log);

    http_ = std::make_unique<httplib::SSLServer>(tls_.serverCert.c_str(), tls_.serverKey.c_str());
    if (!http_->is_valid())
        throw std::runtime_error("cannot load the server certificate from " + settings_.dataDir);
    http_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // Without it, a reply written in two parts waits on the client's delayed ACK.
    http_->set_tcp_nodelay(true);
    http_->set_read_timeout(kTimeoutSeconds, 0);
    http_->set_write_timeout(kTimeoutSeconds, 0);
    // Short, because a stop waits for idle kept-alive connections to time out.
    http_->set_keep_alive_timeout(kKeepAliveSeconds);
    http_->set_keep_alive_max_count(1000);
    http_->set_payload_max_length(kMaxReportBody);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Handle(req, res);
    };
    http_->Get(".*", handler);
    http_->Post(".*", handler);
    http_->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        res.set_content(
            "devserver: request refused with status " + std::to_string(res.status) + "\n",
            "text/plain");
        settings_.log->Line(req.method + " " + LoggedPath(req.path) + " -> " +
                            std::to_string(res.status));
    });

    // The library's default also sets SO_REUSEPORT, which would let a second devserver
    // share the port and take half the requests; address reuse alone keeps restarts quick.
    http_->set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    // Loopback only: the devserver is never reachable from another machine.
    if (settings_.port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else if (http_->bind_to_port("127.0.0.1", settings_.port)) {
        port_ = settings_.port;
    }
    if (port_ <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(settings_.port) +
                                 " (is another server using it?)");
}

DevServer::~DevServer() {
    Stop();
    if (thread_.joinable()) thread_.join();
}

void DevServer::Run() {
    http_->listen_after_bind();
}

void DevServer::Start() {
    thread_ = std::thread([this] { Run(); });
    // The socket is bound already, so this only waits for the accept loop to begin.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!http_->is_running()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the server did not start serving within 5 s");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void DevServer::Stop() {
    if (http_) http_->stop();
}

void DevServer::Handle(const httplib::Request& req, httplib::Response& res) {
    const auto [reply, note] = router_->Answer(req);
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType);
    // Only the route and the outcome: bodies carry device ids and withdrawal details.
    settings_.log->Line(req.method + " " + LoggedPath(req.path) + " -> " +
                        std::to_string(reply.status) + note);
}

}  // namespace devserver
