#pragma once
// What an adapter reports about a load. The slots hold the caller's handlers; an
// empty slot is skipped.
#include <functional>
#include <string>

namespace MorvikGames::ad {

// A handler given the placement id an event concerns.
using TTListenerParams1 = std::function<void(const std::string& codeID)>;
// The same with a message (errors).
using TTListenerParams2 =
    std::function<void(const std::string& codeID, const std::string& message)>;

class AdLoadListener {
public:
    TTListenerParams1 onSuccessListener;
    TTListenerParams2 onErrorListener;

    void onSuccess(const std::string& codeID);
    void onError(const std::string& codeID, const std::string& message);
};

}  // namespace MorvikGames::ad
