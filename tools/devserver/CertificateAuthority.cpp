/*
 * Keeps a small TLS trust chain on disk: a self-signed CA and a server certificate signed by it,
 * each with its own P-256 key. Ensure reads the four PEM files, tests whether each pair still
 * holds together, and replaces what fails, starting with the CA because its key signs the server
 * certificate. A new CA therefore forces a new server certificate too. Keys, certificates and open
 * files sit in smart pointers, so an exception from Fail still releases them.
 */
#include "tools/devserver/CertificateAuthority.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace devserver {

namespace {

// The free function is a template argument, so the deleter holds no state. unique_ptr skips the
// deleter for null, which matters for fclose, since it must not be given a null stream.
template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* p) const {
        Free(p);
    }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509_free>>;
using FilePtr = std::unique_ptr<FILE, Deleter<std::fclose>>;

constexpr long kDay = 24 * 3600L;
constexpr long kCaDays = 3650;
constexpr long kServerDays = 397;  // the longest span browsers accept for a server certificate
constexpr long kRenewDays = 30;

// Reports the oldest queued OpenSSL error, then empties the queue so that a later failure cannot
// show a stale reason. When nothing is queued, the message is `what` alone.
[[noreturn]] void Fail(const std::string& what) {
    const unsigned long code = ERR_get_error();
    char buf[256] = "";
    if (code != 0) ERR_error_string_n(code, buf, sizeof buf);
    ERR_clear_error();
    throw std::runtime_error(what + (code != 0 ? std::string(": ") + buf : std::string()));
}

KeyPtr NewKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) Fail("cannot make a key");
    return key;
}

// Null means either that the file did not open or that its PEM did not parse; the parse failure
// also leaves errors queued, which Ensure clears.
KeyPtr ReadKey(const std::string& path) {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return nullptr;
    return KeyPtr(PEM_read_PrivateKey(f.get(), nullptr, nullptr, nullptr));
}

CertPtr ReadCert(const std::string& path) {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return nullptr;
    return CertPtr(PEM_read_X509(f.get(), nullptr, nullptr, nullptr));
}

// Opens for writing with owner-only permissions from the start, so a private key is
// never readable by others, not even for a moment.
FilePtr OpenPrivate(const std::string& path) {
    // The mode counts only when the file is created; the fchmod below narrows one that already
    // existed with wider permissions.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + path);
    ::fchmod(fd, 0600);
    FILE* f = ::fdopen(fd, "wb");
    // Until fdopen succeeds nothing owns the descriptor, so it is closed by hand; afterwards
    // closing the stream closes it.
    if (!f) {
        ::close(fd);
        throw std::runtime_error("cannot write " + path);
    }
    return FilePtr(f);
}

void WriteKey(const std::string& path, EVP_PKEY* key) {
    FilePtr f = OpenPrivate(path);
    if (PEM_write_PrivateKey(f.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        Fail("cannot write " + path);
}

void WriteCert(const std::string& path, X509* cert) {
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f || PEM_write_X509(f.get(), cert) != 1) Fail("cannot write " + path);
}

// The context lets `value` refer to the certificates: "hash" is computed from the subject's public
// key, and "keyid" is taken from the issuer's key identifier. The public key must be set before
// this is called.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) Fail(std::string("cannot make the extension ") + value);
    const int ok = X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so the original is freed whether or not adding worked.
    X509_EXTENSION_free(ext);
    if (ok != 1) Fail(std::string("cannot add the extension ") + value);
}

// A certificate for `subjectKey` named `commonName`; self-signed when `issuer` is null.
CertPtr NewCert(EVP_PKEY* subjectKey, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                long days) {
    CertPtr cert(X509_new());
    if (!cert) Fail("cannot make a certificate");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) Fail("cannot draw a serial number");
    serial[0] &= 0x7F;  // serial numbers are positive
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    if (!bn || !BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()))) {
        BN_free(bn);
        Fail("cannot set the serial number");
    }
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -kDay);  // tolerate a clock a little behind
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * kDay);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Idiom crossword devserver"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate is its own signer, so its subject name must be complete before it
    // is copied as the issuer name.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (issuer) {
        AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_key_usage,
                     "critical,digitalSignature,keyEncipherment");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // Clients match the host they dialled against these entries, and a numeric address needs
        // an IP entry, not a DNS one.
        AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    } else {
        // A path length of 0 lets this CA sign server certificates but no further CA beneath it.
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers every field and extension set above.
    if (X509_sign(cert.get(), issuerKey, EVP_sha256()) == 0) Fail("cannot sign the certificate");
    return cert;
}

bool ServerCertUsable(X509* server, EVP_PKEY* serverKey, X509* ca, EVP_PKEY* caKey) {
    if (!server || !serverKey) return false;
    // X509_verify checks only the signature, so the matching key, the issuer and the expiry date
    // are tested separately.
    if (X509_verify(server, caKey) != 1 || X509_check_private_key(server, serverKey) != 1) {
        ERR_clear_error();
        return false;
    }
    if (X509_check_issued(ca, server) != X509_V_OK) return false;
    std::time_t renewAt = std::time(nullptr) + kRenewDays * kDay;
    // The comparison gives 0 for a date it cannot read, so that also counts as unusable. A
    // certificate made for 397 days is replaced from day 367 on.
    return X509_cmp_time(X509_get0_notAfter(server), &renewAt) > 0;
}

}  // namespace

CertificateAuthority::Files CertificateAuthority::Ensure(const std::string& dir,
                                                         std::string& made) {
    namespace fs = std::filesystem;
    Files files{(fs::path(dir) / "ca.pem").string(), (fs::path(dir) / "ca-key.pem").string(),
                (fs::path(dir) / "server.pem").string(),
                (fs::path(dir) / "server-key.pem").string()};
    made.clear();

    KeyPtr caKey = ReadKey(files.caKey);
    CertPtr ca = ReadCert(files.caCert);
    if (!caKey || !ca || X509_check_private_key(ca.get(), caKey.get()) != 1) {
        ERR_clear_error();
        caKey = NewKey();
        ca = NewCert(caKey.get(), "Idiom crossword devserver local CA", nullptr, caKey.get(),
                     kCaDays);
        // If a run stops between these two writes, the new key does not match the old certificate,
        // and the next run makes a fresh pair.
        WriteKey(files.caKey, caKey.get());
        WriteCert(files.caCert, ca.get());
        made = "a new local CA and server certificate";
    }

    KeyPtr serverKey = ReadKey(files.serverKey);
    CertPtr server = ReadCert(files.serverCert);
    ERR_clear_error();
    // A non-empty `made` here means the CA was just replaced, so the old server certificate is not
    // even examined.
    if (!made.empty() || !ServerCertUsable(server.get(), serverKey.get(), ca.get(), caKey.get())) {
        serverKey = NewKey();
        server = NewCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), kServerDays);
        WriteKey(files.serverKey, serverKey.get());
        WriteCert(files.serverCert, server.get());
        if (made.empty()) made = "a new server certificate";
    }
    return files;
}

}  // namespace devserver
