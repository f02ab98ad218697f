#pragma once
// The update check: asks the native side whether a newer application version exists
// (CheckUpdate), or fetches an update description itself and asks the native side to
// prompt the player (CheckIosUpdate).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "support/SingletonComponent.h"

namespace MorvikGames::BuildTools::Config {

// The native update plugin.
class IAppUpdateNative {
public:
    virtual ~IAppUpdateNative() = default;
    // Sets the plugin up for the current activity.
    virtual void init(bool isGooglePlay) = 0;
    // The native side fetches `updateUrl` and handles any update itself.
    virtual void checkUpdate(const std::string& updateUrl) = 0;
    // Shows the update prompt; `updateURL` is where the player is sent to update.
    virtual void showUpdatePrompt(bool forceUpdate, const std::string& updateTitle,
                                  const std::string& updateDesc, const std::string& updateURL) = 0;
};

// Desktop stand-in: there is no store to update from, so every call is logged only.
class DesktopAppUpdateNative : public IAppUpdateNative {
public:
    void init(bool isGooglePlay) override;
    void checkUpdate(const std::string& updateUrl) override;
    void showUpdatePrompt(bool forceUpdate, const std::string& updateTitle,
                          const std::string& updateDesc, const std::string& updateURL) override;
};

class AppUpdatePlugin : public Singleton::SingletonComponent<AppUpdatePlugin> {
public:
    static constexpr const char* NativeClassName =
        "cn.morvik.game.android.appupdate.AppUpdatePlugin";
    // Bound of the update-description GET, milliseconds.
    static constexpr int RequestTimeoutMs = 10000;

    AppUpdatePlugin();

    void Init(bool isGooglePlay);
    // Asks the native side to check `updateUrl` with "{0}" replaced by the current time
    // in milliseconds.
    void CheckUpdate(const std::string& updateUrl);
    // Fetches and reads an update description; prompts when it announces a newer
    // version than the running one. A routine: start it on this component.
    engine::Routine CheckIosUpdate(std::string updateUrl);

    // Replaces the native plugin (other platforms, tests).
    void SetNative(std::shared_ptr<IAppUpdateNative> native) { native_ = std::move(native); }

    // Compares dot-separated whole-number versions ("1.10" > "1.9", "1.2" == "1.2.0"):
    // negative, zero or positive as a is older, equal or newer. Nothing when a part is
    // not a whole number.
    static std::optional<int> CompareVersions(std::string_view a, std::string_view b);

private:
    std::shared_ptr<IAppUpdateNative> native_;
};

}  // namespace MorvikGames::BuildTools::Config
