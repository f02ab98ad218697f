/*
 * Turns one HTTP request into a reply by reducing the path to a route and handing the request to
 * the service that owns it. Answer wraps Dispatch and maps exceptions to replies, so a service can
 * throw BadRequest at any depth. The collectors take the raw body, while the two game services get
 * a LinkRequest parsed here.
 */
#include "tools/devserver/RequestRouter.h"

#include <fstream>

#include "tools/devserver/LinkRequest.h"
#include "tools/devserver/StatusPage.h"

namespace devserver {

RequestRouter::RequestRouter(DevStore& store, Clock clock, DevRandom& random, std::string docPath,
                             std::string caCert, DevLog& log)
    : store_(store),
      clock_(clock),
      docPath_(std::move(docPath)),
      caCert_(std::move(caCert)),
      log_(log),
      redPacket_(store, clock, random),
      game_(store, clock, random),
      collector_(store, clock) {}

std::string RequestRouter::RouteOf(const std::string& path) {
    std::string route;
    for (char c : path) {
        // Skips a slash at the start or after another one, so at most one can remain at the end,
        // which the check after the loop removes.
        if (c == '/' && (route.empty() || route.back() == '/')) continue;
        route.push_back(c);
    }
    if (!route.empty() && route.back() == '/') route.pop_back();
    const std::string base = "redpacket/";
    if (route.compare(0, base.size(), base) == 0) route.erase(0, base.size());
    return route;
}

std::string RequestRouter::ReadDocument(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return {};
    }
    // Asks for one byte more than the limit, so a file that is too large shows itself without a
    // size query: 1048576 bytes read are accepted, 1048577 are refused.
    std::string text(kMaxDocument + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxDocument) {
        why = path + " is larger than " + std::to_string(kMaxDocument) + " bytes";
        return {};
    }
    return text;
}

Reply RequestRouter::Document() {
    std::string why;
    std::string text = ReadDocument(docPath_, why);
    if (!why.empty()) {
        log_.Line("devserver: configuration document: " + why);
        return {500, "devserver: the configuration document cannot be read\n", "text/plain"};
    }
    return Reply::Json(std::move(text));
}

Reply RequestRouter::Dispatch(const httplib::Request& req) {
    const std::string route = RouteOf(req.path);
    if (req.method == "GET") {
        if (route.empty())
            return {200, StatusPage::Render(store_, game_, caCert_, clock_()),
                    "text/html; charset=utf-8"};
        // Whatever follows the prefix is ignored: each such path gets the same document.
        if (route.compare(0, 7, "config/") == 0) return Document();
        return {404, "devserver: no such page\n", "text/plain"};
    }
    if (route == "event") return collector_.Event(req.body);
    if (route == "MusicError") return collector_.Error(req.body);
    const bool redPacket = RedPacketService::Serves(route);
    // The route is checked before size and headers, so an unknown one is a 404 however the rest of
    // the request looks.
    if (!redPacket && !GameService::Serves(route))
        return {404, "devserver: no such route\n", "text/plain"};
    if (req.body.size() > kMaxLinkBody)
        return {413,
                "devserver: the body is larger than " + std::to_string(kMaxLinkBody) + " bytes\n",
                "text/plain"};
    const LinkRequest link = LinkRequest::Parse(req.get_header_value("gamePackage"),
                                                req.get_header_value("deviceudid"), req.body);
    return redPacket ? redPacket_.Handle(route, link) : game_.Handle(route, link);
}

RequestRouter::Outcome RequestRouter::Answer(const httplib::Request& req) {
    try {
        return {Dispatch(req), {}};
    } catch (const BadRequest& e) {
        // BadRequest has to be caught before std::exception, its base, or a refusal would be
        // answered as a 500.
        return {{400, std::string("devserver: ") + e.what() + "\n", "text/plain"},
                std::string(" (") + e.what() + ")"};
    } catch (const std::exception& e) {
        // The sender gets no detail here; the reason goes only into the note.
        return {{500, "devserver: internal error\n", "text/plain"},
                std::string(" (internal error: ") + e.what() + ")"};
    }
}

}  // namespace devserver
