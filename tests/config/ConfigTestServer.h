#pragma once
// A plain-HTTP server on 127.0.0.1 for the configuration tests. Every GET of any path
// answers with the current status and body and is recorded (target and time).
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace config_test {

class ConfigTestServer {
public:
    struct Hit {
        std::string path;
        std::string v;  // query parameter "v"
        std::string t;  // query parameter "t"
    };

    ConfigTestServer() {
        server_.Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mu_);
                hits_.push_back({req.path, req.get_param_value("v"), req.get_param_value("t")});
                res.status = status_;
                res.set_content(body_, "application/json");
            }
            count_.fetch_add(1);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket already listens, so early connections wait in its backlog.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigTestServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    ConfigTestServer(const ConfigTestServer&) = delete;
    ConfigTestServer& operator=(const ConfigTestServer&) = delete;

    void Reply(int status, std::string body) {
        std::lock_guard<std::mutex> lock(mu_);
        status_ = status;
        body_ = std::move(body);
    }
    int Count() const { return count_.load(); }
    std::vector<Hit> Hits() const {
        std::lock_guard<std::mutex> lock(mu_);
        return hits_;
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // A port with nothing listening on it (connections are refused).
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        int port = 0;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
        if (fd >= 0) ::close(fd);  // bound but never listening: connections are refused
        return port;
    }

    // A socket that listens but never accepts: connections hang without a reply.
    class Stalled {
    public:
        Stalled() {
            fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t len = sizeof addr;
            if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                ::listen(fd_, 16) == 0 &&
                ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
                port_ = ntohs(addr.sin_port);
        }
        ~Stalled() {
            if (fd_ >= 0) ::close(fd_);
        }
        Stalled(const Stalled&) = delete;
        Stalled& operator=(const Stalled&) = delete;
        std::string Url(const std::string& path) const {
            return "http://127.0.0.1:" + std::to_string(port_) + path;
        }

    private:
        int fd_ = -1;
        int port_ = 0;
    };

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mu_;
    int status_ = 200;
    std::string body_;
    std::vector<Hit> hits_;
    std::atomic<int> count_{0};
};

}  // namespace config_test
