#pragma once
// Test PKI made in-process with OpenSSL: a CA, and server certificates signed by it
// or self-signed, written as PEM files into a directory.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace engine::test {

struct CertFiles {
    std::string cert;  // PEM certificate path
    std::string key;   // PEM private key path
};

class TestPki {
public:
    // Creates the CA ("ca.pem" / "ca-key.pem") in `dir`.
    explicit TestPki(const std::string& dir);
    ~TestPki();
    TestPki(const TestPki&) = delete;
    TestPki& operator=(const TestPki&) = delete;

    const std::string& CaFile() const { return caFile_; }
    // A server certificate for `altNames` ("IP:127.0.0.1", "DNS:localhost"), signed by
    // the CA, or by its own key when `selfSigned`.
    CertFiles IssueServer(const std::string& name, const std::string& altNames,
                          bool selfSigned = false);

private:
    std::string dir_;
    std::string caFile_;
    void* caKey_ = nullptr;   // EVP_PKEY*
    void* caCert_ = nullptr;  // X509*
    long serial_ = 1;
};

// Makes a fresh directory under the system temp directory.
std::string MakeTempDir(const std::string& prefix);

}  // namespace engine::test

namespace engine::test {

// HTTPS servers on 127.0.0.1 for the client tests, each on its own port:
//   good       - certificate signed by the test CA for IP:127.0.0.1 and localhost
//   wrongHost  - signed by the CA, but only for DNS:wrong.example
//   selfSigned - valid names, signed by its own key
//   stall      - a socket that accepts connections and never says a word
// Routes (on the three TLS servers): GET /hello -> 200 "hello"; GET /status/N -> N;
// POST /echo -> 200 with the request body; POST /headers -> 200 with
// "ct=<Content-Type>;x=<X-Test>;expect=<Expect>" ("-" for an absent header).
class TestServers {
public:
    explicit TestServers(const std::string& dir);
    ~TestServers();
    TestServers(const TestServers&) = delete;
    TestServers& operator=(const TestServers&) = delete;

    std::string CaFile() const;
    std::string Good() const;  // "https://127.0.0.1:<port>"
    std::string WrongHost() const;
    std::string SelfSigned() const;
    std::string Stall() const;

private:
    struct Impl;
    Impl* impl_;
};

// One HTTPS server on 127.0.0.1 with the routes `routes` installs, for tests that need
// handlers of their own. Listening when the constructor returns.
class TlsTestServer {
public:
    using Routes = std::function<void(httplib::SSLServer&)>;
    TlsTestServer(const CertFiles& files, const Routes& routes);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    std::string Url() const;  // "https://127.0.0.1:<port>"

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::test
