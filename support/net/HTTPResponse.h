#pragma once
// The outcome of one HTTPRequest exchange.
#include <optional>
#include <string>

#include "engine/platform/Crypto.h"

namespace MorvikGames::Net {

struct HTTPResponse {
    int statusCode = 0;           // HTTP status, or HTTPRequest::ERR_EXCEPTION on failure
    engine::Bytes responseBytes;  // the body, for a status-200 reply
    bool hasBody = false;         // false when the outcome carried text instead of a body
    std::string error;            // the failure's message; "" otherwise

    int StatusCode() const { return statusCode; }
    const std::string& Error() const { return error; }
    const engine::Bytes& GetResponseBytes() const { return responseBytes; }
    // The body as UTF-8 text; nothing when there is no body.
    std::optional<std::string> GetResponseText() const {
        if (!hasBody) return std::nullopt;
        return engine::Crypto::ToString(responseBytes);
    }
};

}  // namespace MorvikGames::Net
