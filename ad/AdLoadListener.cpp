/*
 * Logs each load result, then hands it to the matching slot; the slot is tested first because
 * calling an empty std::function throws.
 */
#include "ad/AdLoadListener.h"

#include "engine/core/Log.h"

namespace MorvikGames::ad {

void AdLoadListener::onSuccess(const std::string& codeID) {
    engine::Log::Info("AdLoadListener onSuccess codeID=" + codeID);
    if (onSuccessListener) onSuccessListener(codeID);
}

void AdLoadListener::onError(const std::string& codeID, const std::string& message) {
    engine::Log::Info("AdLoadListener onError codeID=" + codeID + " message=" + message);
    if (onErrorListener) onErrorListener(codeID, message);
}

}  // namespace MorvikGames::ad
