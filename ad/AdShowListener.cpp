/*
 * Passes show events from an adapter to the handlers in the slots. Each method logs the event and
 * then calls its slot if one is set, so a missing handler still leaves a trace in the log.
 */
#include "ad/AdShowListener.h"

#include "engine/core/Log.h"

namespace MorvikGames::ad {

namespace {
// Shared by the events that carry just a placement id; logging first keeps the event on record
// even if the handler throws.
void Run(const char* operation, const TTListenerParams1& slot, const std::string& codeID) {
    engine::Log::Info(std::string("AdShowListener ") + operation + " codeID=" + codeID);
    if (slot) slot(codeID);
}
}  // namespace

void AdShowListener::onAdClicked(const std::string& codeID) {
    Run("onAdClicked", onAdClickedListener, codeID);
}

void AdShowListener::onAdShow(const std::string& codeID) {
    Run("onAdShow", onAdShowListener, codeID);
}

void AdShowListener::onDissmiss(const std::string& codeID) {
    Run("onDissmiss", onDissmissListener, codeID);
}

// Does not use Run, because its slot takes a message as well.
void AdShowListener::onError(const std::string& codeID, const std::string& message) {
    engine::Log::Info("AdShowListener onError codeID=" + codeID + " message=" + message);
    if (onErrorListener) onErrorListener(codeID, message);
}

void AdShowListener::onComplete(const std::string& codeID) {
    Run("onComplete", onCompleteListener, codeID);
}

void AdShowListener::onClose(const std::string& codeID) {
    Run("onClose", onCloseListener, codeID);
}

}  // namespace MorvikGames::ad
