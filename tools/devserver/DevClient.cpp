/*
 * Sends requests through one HTTPS client that keeps its connection alive, and turns each outcome
 * into a Response. Link and Report only shape headers and body before handing over to Raw; Raw and
 * Get both finish in From.
 */
#include "tools/devserver/DevClient.h"

#include "tools/devserver/ReportFrame.h"

namespace devserver {

DevClient::DevClient(int port, const std::string& caFile, const std::string& host)
    : http_(std::make_unique<httplib::SSLClient>(host, port)) {
    http_->set_ca_cert_path(caFile.c_str());
    http_->enable_server_certificate_verification(true);
    http_->set_connection_timeout(5, 0);
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    http_->set_keep_alive(true);
    http_->set_tcp_nodelay(true);  // headers and body go out as separate writes
}

DevClient::Response DevClient::From(const httplib::Result& r) {
    // An HTTP error such as 404 is still an answer and keeps its status; -1 means no response
    // arrived.
    if (!r) return {-1, httplib::to_string(r.error())};
    return {r->status, r->body};
}

DevClient::Response DevClient::Raw(const std::string& path, const httplib::Headers& headers,
                                   const std::string& body) {
    // The game sets no content type; an empty one keeps the library from adding its own.
    return From(http_->Post(path.c_str(), headers, body, ""));
}

DevClient::Response DevClient::Link(const std::string& path, const nlohmann::json& body,
                                    const std::string& udid, const std::string& package) {
    // The count constructor keeps the zero bytes, which a plain literal would lose: the body {}
    // goes out as 6 bytes.
    return Raw(path, {{"gamePackage", package}, {"deviceudid", udid}},
               body.dump() + std::string(4, '\0'));
}

DevClient::Response DevClient::Report(const std::string& path, const std::string& text) {
    return Raw(path, {}, ReportFrame::Encode(text));
}

DevClient::Response DevClient::Get(const std::string& path) {
    return From(http_->Get(path.c_str()));
}

}  // namespace devserver
