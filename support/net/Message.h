#pragma once
// One received reply: the kind its sender filed it under and the whole body as received.
#include <string>

#include "engine/platform/Crypto.h"

namespace MorvikGames::Net {

struct Message {
    std::string Type;
    engine::Bytes Payload;
};

}  // namespace MorvikGames::Net
