#pragma once
// The game server's reply handlers: one per reply kind, class-wide, main thread only.
#include <functional>
#include <map>
#include <string>

#include "gamenet/GCData.h"

namespace GameNet {

class GCHandler {
public:
    using Handler = std::function<void(const GCData&)>;

    // Stores `handler` under `key`, replacing any handler stored there before.
    static void AddHandler(const std::string& key, Handler handler) {
        _messagesEventDic()[key] = std::move(handler);
    }
    // The handler stored under `key`, or null.
    static const Handler* Find(const std::string& key) {
        auto it = _messagesEventDic().find(key);
        return it == _messagesEventDic().end() || !it->second ? nullptr : &it->second;
    }
    static void Clear() { _messagesEventDic().clear(); }

private:
    static std::map<std::string, Handler>& _messagesEventDic() {
        static std::map<std::string, Handler> handlers;
        return handlers;
    }
};

}  // namespace GameNet
