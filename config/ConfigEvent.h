#pragma once
// A notification list: handlers run in the order they were added. Handlers may be
// added or removed at any time, also from inside a handler; a raise runs the handlers
// that were registered when it began.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace MorvikGames::Config {

template <class... Args>
class ConfigEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove; an empty handler is ignored (id 0).
    int Add(Handler handler) {
        if (!handler) return 0;
        int id = nextId_++;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

    // Runs every handler; an exception leaves the raise (later handlers do not run).
    void Raise(Args... args) const {
        auto snapshot = handlers_;
        for (auto& [id, handler] : snapshot) handler(args...);
    }

    // Runs every handler; one that throws is logged as an error with `what` before the
    // exception text, and the remaining handlers still run.
    void RaiseLogged(const std::string& what, Args... args) const {
        auto snapshot = handlers_;
        for (auto& [id, handler] : snapshot) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                engine::Log::Error(what + e.what());
            } catch (...) {
                engine::Log::Error(what + "unknown exception");
            }
        }
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace MorvikGames::Config
