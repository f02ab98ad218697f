#pragma once
// A loopback HTTPS client that speaks to the devserver the way the game does: server
// link requests (two headers, JSON and four zero bytes) and framed reports. Verifies
// the server against the devserver's CA. Used by the tests and the load benchmark.
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace devserver {

class DevClient {
public:
    struct Response {
        int status = -1;  // -1: the exchange failed (see body)
        std::string body;
        nlohmann::json Json() const { return nlohmann::json::parse(body); }
    };

    static constexpr const char* kPackage = "cn.morvik.idiomcrossword";

    DevClient(int port, const std::string& caFile, const std::string& host = "127.0.0.1");

    // POST `path` with the link's headers and body form.
    Response Link(const std::string& path, const nlohmann::json& body, const std::string& udid,
                  const std::string& package = kPackage);
    // POST `text` inside the report frame.
    Response Report(const std::string& path, const std::string& text);
    // POST exactly these bytes and headers.
    Response Raw(const std::string& path, const httplib::Headers& headers, const std::string& body);
    Response Get(const std::string& path);

private:
    static Response From(const httplib::Result& r);
    std::unique_ptr<httplib::SSLClient> http_;
};

}  // namespace devserver
