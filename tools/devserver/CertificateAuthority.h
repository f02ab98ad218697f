#pragma once
// The devserver's own TLS trust: a local certificate authority and a server
// certificate for 127.0.0.1 and localhost signed by it, made with the OpenSSL library
// and kept in the data folder. The game trusts the CA only when handed its file.
#include <string>

namespace devserver {

class CertificateAuthority {
public:
    struct Files {
        std::string caCert;      // the file to give the game's --ca-file
        std::string caKey;       // private; owner-only permissions
        std::string serverCert;  // chain presented to clients
        std::string serverKey;   // private; owner-only permissions
    };

    // Makes what is missing under `dir`: the CA when its certificate or key cannot be
    // read, and a new server certificate when the old one is missing, not signed by
    // the CA or within 30 days of expiry. `made` says what was made ("" when nothing).
    // Throws std::runtime_error with the reason.
    static Files Ensure(const std::string& dir, std::string& made);
};

}  // namespace devserver
