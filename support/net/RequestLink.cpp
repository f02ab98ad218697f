/*
 * Checks a server URL before a request is made and builds the body that the request carries.
 */
#include "support/net/RequestLink.h"

#include <cctype>

namespace MorvikGames::Net {

bool IsAbsoluteHttpUrl(const std::string& url) {
    std::string lower;
    for (size_t i = 0; i < url.size() && i < 8; ++i)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))));
    size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else {
        return false;
    }
    return url.size() > hostStart && url[hostStart] != '/';
}

engine::Bytes LinkBody(const engine::Bytes& payload) {
    const int length = static_cast<int>(payload.size());
    ByteBuffer buffer(length + kLinkTrailingZeroBytes);
    buffer.Put(payload);
    buffer.Flip();
    engine::Bytes body(payload.size() + kLinkTrailingZeroBytes, 0);
    buffer.Get(body);
    return body;
}

}  // namespace MorvikGames::Net
