#pragma once
// What a route answers, and the error a route throws for a request it refuses.
#include <stdexcept>
#include <string>

namespace devserver {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";

    static Reply Json(std::string text) { return {200, std::move(text), "application/json"}; }
    // A refusal the game's red-envelope client shows as a tip: it shows what follows
    // the first five characters of "TIPS:".
    static Reply Tips(const std::string& text) { return {200, "TIPS:" + text, "text/plain"}; }
    // A refusal the game-server client drops without a trace ("TIP:" anywhere).
    static Reply Tip(const std::string& text) { return {200, "TIP:" + text, "text/plain"}; }
    // An empty reply: the game's clients queue nothing and report no failure.
    static Reply Empty() { return {204, "", "text/plain"}; }
};

// A request that is malformed (headers, framing, JSON, field types). Answered with
// status 400 and the message, so whoever sent it can see what was wrong.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace devserver
