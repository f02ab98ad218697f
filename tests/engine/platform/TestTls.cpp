#include "TestTls.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace engine::test {

namespace {

EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("EC key generation failed");
    return key;
}

// The context is what the value strings are resolved against: "hash" digests the subject's public
// key, and "keyid:always" copies the issuer's key identifier. So cert needs its key, and issuer
// its own identifier, before the call.
void AddExt(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) throw std::runtime_error("bad extension " + value);
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so the local extension is still ours to free.
    X509_EXTENSION_free(ext);
}

X509* NewCert(EVP_PKEY* key, const std::string& cn, long serial, X509* issuer, EVP_PKEY* issuerKey,
              bool ca, const std::string& altNames) {
    X509* cert = X509_new();
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from an hour ago to seven days ahead, so a slightly slow clock still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
    // Without an issuer the certificate names itself as signer, so the subject must be filled in
    // above before it is copied into the issuer field.
    X509* signer = issuer ? issuer : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(signer));
    AddExt(cert, signer, NID_subject_key_identifier, "hash");
    if (ca) {
        AddExt(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExt(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExt(cert, signer, NID_basic_constraints, "CA:FALSE");
        AddExt(cert, signer, NID_key_usage, "critical,digitalSignature");
        AddExt(cert, signer, NID_ext_key_usage, "serverAuth");
        AddExt(cert, signer, NID_subject_alt_name, altNames);
    }
    if (issuer) AddExt(cert, signer, NID_authority_key_identifier, "keyid:always");
    // The signature covers everything set above, so it comes last; with no issuerKey the
    // certificate's own key signs.
    if (X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) == 0) {
        throw std::runtime_error("signing failed");
    }
    return cert;
}

void WriteCert(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || PEM_write_X509(f, cert) != 1) throw std::runtime_error("cannot write " + path);
    std::fclose(f);
}

void WriteKey(const std::string& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "wb");
    // A null cipher writes the key unencrypted, so a server can load it without a passphrase.
    if (!f || PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        throw std::runtime_error("cannot write " + path);
    }
    std::fclose(f);
}

}  // namespace

TestPki::TestPki(const std::string& dir) : dir_(dir) {
    EVP_PKEY* key = NewKey();
    X509* cert = NewCert(key, "Idiom Test CA", serial_++, nullptr, nullptr, true, "");
    caFile_ = dir_ + "/ca.pem";
    WriteCert(caFile_, cert);
    WriteKey(dir_ + "/ca-key.pem", key);
    caKey_ = key;
    caCert_ = cert;
}

TestPki::~TestPki() {
    X509_free(static_cast<X509*>(caCert_));
    EVP_PKEY_free(static_cast<EVP_PKEY*>(caKey_));
}

// The name is both the common name and the file stem: "good" gives good.pem and good-key.pem in
// dir_. Reusing a name, or passing "ca", overwrites earlier files. The key and certificate objects
// are freed once written, so callers hold paths only.
CertFiles TestPki::IssueServer(const std::string& name, const std::string& altNames,
                               bool selfSigned) {
    EVP_PKEY* key = NewKey();
    X509* cert = selfSigned ? NewCert(key, name, serial_++, nullptr, nullptr, false, altNames)
                            : NewCert(key, name, serial_++, static_cast<X509*>(caCert_),
                                      static_cast<EVP_PKEY*>(caKey_), false, altNames);
    CertFiles files{dir_ + "/" + name + ".pem", dir_ + "/" + name + "-key.pem"};
    WriteCert(files.cert, cert);
    WriteKey(files.key, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return files;
}

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in the string's own buffer, so pattern holds the real
    // path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace engine::test

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

namespace engine::test {

namespace {

struct Server {
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;

    static void StandardRoutes(httplib::SSLServer& srv) {
        srv.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        srv.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // A 204 reply must not carry a body.
            if (res.status != 204)
                res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        srv.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/octet-stream");
        });
        srv.Post("/headers", [](const httplib::Request& req, httplib::Response& res) {
            auto get = [&](const char* name) {
                return req.has_header(name) ? req.get_header_value(name) : std::string("-");
            };
            res.set_content(
                "ct=" + get("Content-Type") + ";x=" + get("X-Test") + ";expect=" + get("Expect"),
                "text/plain");
        });
    }

    // Binding before the thread starts makes the port known to the caller; listen_after_bind then
    // blocks that thread until stop. The final loop waits up to 200 x 10 ms, about two seconds,
    // for the server to report running.
    void Start(const CertFiles& files, const TlsTestServer::Routes& routes = StandardRoutes) {
        server = std::make_unique<httplib::SSLServer>(files.cert.c_str(), files.key.c_str());
        if (!server->is_valid()) throw std::runtime_error("test TLS server is not valid");
        routes(*server);
        port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0) throw std::runtime_error("cannot bind test server");
        httplib::SSLServer* s = server.get();
        thread = std::thread([s] { s->listen_after_bind(); });
        for (int i = 0; i < 200 && !server->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Does nothing on a server that was never started. The join has to finish before the SSLServer
    // goes away, because the thread uses a raw pointer to it; destroying a joinable std::thread
    // would also terminate the process.
    void Stop() {
        if (server) server->stop();
        if (thread.joinable()) thread.join();
    }
};

std::string Url(int port) {
    return "https://127.0.0.1:" + std::to_string(port);
}

}  // namespace

struct TestServers::Impl {
    TestPki pki;
    Server good, wrongHost, selfSigned;
    int stallFd = -1;
    int stallPort = 0;

    explicit Impl(const std::string& dir) : pki(dir) {}
};

TestServers::TestServers(const std::string& dir) : impl_(new Impl(dir)) {
    impl_->good.Start(impl_->pki.IssueServer("good", "IP:127.0.0.1,DNS:localhost"));
    impl_->wrongHost.Start(impl_->pki.IssueServer("wrong-host", "DNS:wrong.example"));
    impl_->selfSigned.Start(impl_->pki.IssueServer("self-signed", "IP:127.0.0.1", true));

    // Nothing calls accept on this socket: the kernel completes the TCP handshake from the
    // backlog, so a client connects and then waits for a TLS reply. Port 0 in addr asks for a free
    // port, which getsockname reads back.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(fd, 16) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        throw std::runtime_error("cannot open the stalling socket");
    }
    impl_->stallFd = fd;
    impl_->stallPort = ntohs(addr.sin_port);
}

TestServers::~TestServers() {
    impl_->good.Stop();
    impl_->wrongHost.Stop();
    impl_->selfSigned.Stop();
    if (impl_->stallFd >= 0) close(impl_->stallFd);
    delete impl_;
}

std::string TestServers::CaFile() const {
    return impl_->pki.CaFile();
}
std::string TestServers::Good() const {
    return Url(impl_->good.port);
}
std::string TestServers::WrongHost() const {
    return Url(impl_->wrongHost.port);
}
std::string TestServers::SelfSigned() const {
    return Url(impl_->selfSigned.port);
}
std::string TestServers::Stall() const {
    return Url(impl_->stallPort);
}

struct TlsTestServer::Impl {
    Server server;
};

TlsTestServer::TlsTestServer(const CertFiles& files, const Routes& routes)
    : impl_(std::make_unique<Impl>()) {
    impl_->server.Start(files, routes);
}

TlsTestServer::~TlsTestServer() {
    impl_->server.Stop();
}

std::string TlsTestServer::Url() const {
    // Qualified because the member Url hides the free function of the same name.
    return engine::test::Url(impl_->server.port);
}

}  // namespace engine::test
