#pragma once
// The game's calls into the native side for device ids and the rating prompt. The id
// getters never fail: a native failure (a missing permission, say) is logged as an
// error and reads as "". Nothing is cached; each call asks the native side. Main thread.
#include <memory>
#include <string>

class GamePlugin {
public:
    static std::string GetAndroidID();
    static std::string GetIMEI();
    static std::string GetOAID();
    // No such id on this platform family.
    static std::string GetIdfv() { return ""; }
    // The host's application context (opaque); a native failure reaches the caller.
    static std::shared_ptr<void> getApplicationContext();
    // The store-rating prompt.
    static void showCommentPrompt();
};
