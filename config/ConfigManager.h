#pragma once
// Loads the game configuration document for record type T: the remote copy first,
// the copy packed with the application when the remote store cannot be reached, and
// keeps retrying the remote store in the background until it answers with a usable
// document. Picks one record for this player by the stored user label and announces it.
//
// Main thread only. The load is a routine on the host component given to Init; it
// stops when the host is destroyed. Waits between attempts are real time (seconds):
// pausing the game clock does not hold the configuration back.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "config/ConfigEvent.h"
#include "config/GameConfigGroup.h"
#include "config/GameConfigHelper.h"
#include "config/LogExcerpt.h"
#include "config/ThirdPartyConfigLoader.h"
#include "config/Utils.h"
#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequest.h"

namespace MorvikGames::Config {

template <class T>
class ConfigManager {
public:
    using Record = std::shared_ptr<const T>;
    using LoadedHandler = std::function<void(const Record&)>;
    using FailedHandler = std::function<void()>;

    static constexpr const char* UserLabelKey = "userLabel";
    static constexpr const char* LocalConfigPath = "Configs/GameConfig/GameConfig";
    static constexpr int DefaultRequestTimeoutMs = 10000;
    static constexpr float LoadRetrySeconds = 5;
    static constexpr float RemoteRetrySeconds = 1;

    static ConfigManager& Instance() {
        static ConfigManager instance;
        return instance;
    }

    Record config;                                           // chosen record, null until parsed
    std::shared_ptr<const GameConfigGroup<T>> _configGroup;  // last document parsed
    std::string remoteURL;  // template: "{0}" = app version, "{1}" = now in ms
    ConfigEvent<const Record&> OnConfigLoadedEvent;  // once, when the first document is in
    ConfigEvent<> onConfigFailedEvent;  // an attempt found no document, or it did not parse
    bool configLoaded = false;          // a document (remote or packed) was obtained
    bool remoteLoaded = false;          // the remote document was obtained
    std::shared_ptr<ThirdPartyConfigLoader> _configLoader;
    engine::Ref<engine::Component> host;
    ConfigEvent<const Record&> onRemoteConfigLoadedEvent;  // when the remote document is in
    // Bound of one GET of the remote document (milliseconds): a server that accepts and
    // never answers must not hold the retry loop forever.
    int requestTimeoutMs = DefaultRequestTimeoutMs;

    void Init(engine::Component* hostComponent, std::string url, LoadedHandler onConfigLoaded,
              FailedHandler onConfigFailed,
              std::shared_ptr<ThirdPartyConfigLoader> thirdPartyConfigLoader) {
        Init(hostComponent, std::move(url), std::move(onConfigLoaded), std::move(onConfigFailed),
             std::move(thirdPartyConfigLoader), LoadedHandler{});
    }

    // Stores the address, loader and host, registers the handlers (empty ones are
    // skipped) and starts StartLoad on the host. Called once.
    void Init(engine::Component* hostComponent, std::string url, LoadedHandler onConfigLoaded,
              FailedHandler onConfigFailed,
              std::shared_ptr<ThirdPartyConfigLoader> thirdPartyConfigLoader,
              LoadedHandler onRemoteConfigLoaded) {
        if (initialized_) {
            engine::Log::Warning("ConfigManager.Init called again; ignored");
            return;
        }
        initialized_ = true;
        remoteURL = std::move(url);
        _configLoader = std::move(thirdPartyConfigLoader);
        host = hostComponent;
        OnConfigLoadedEvent.Add(std::move(onConfigLoaded));
        onConfigFailedEvent.Add(std::move(onConfigFailed));
        onRemoteConfigLoadedEvent.Add(std::move(onRemoteConfigLoaded));
        if (!hostComponent) {
            engine::Log::Error("ConfigManager.Init: no host object; configuration is not loaded");
            return;
        }
        loadHandle_ = hostComponent->StartRoutine(StartLoad());
        if (!loadHandle_.IsRunning() && !configLoaded)
            engine::Log::Error("ConfigManager.Init: host object is inactive; load not started");
    }

    // The chosen record; before one is parsed, a fresh all-defaults record per call.
    Record GetConfig() const { return config ? config : std::make_shared<const T>(); }

    // The remote address for an attempt now: "{0}" = application version, "{1}" = the
    // current time in whole milliseconds since 1970 (a cache breaker).
    std::string FormatRemoteURL() const {
        return BuildTools::Config::Utils::Format(
            remoteURL,
            {engine::Application::Version(), BuildTools::Config::Utils::NowMillisText()});
    }

    // The whole load: first document (remote or packed), then the remote one.
    engine::Routine StartLoad() {
        engine::Log::Info("Start Load Config!");
        while (!configLoaded) {
            co_await loadConfig(true);
            if (!configLoaded) co_await engine::WaitForSecondsRealtime{LoadRetrySeconds};
        }
        engine::Log::Info("Config Loaded!");
        if (!OnConfigLoadedEvent.Empty() && config)
            OnConfigLoadedEvent.RaiseLogged("OnConfigLoadedEvent handler failed: ", config);

        bool toRemoteLoop = false;
        if (!onRemoteConfigLoadedEvent.Empty()) {
            if (!remoteLoaded) {
                engine::Log::Info("Start Load Remote Config!");
                toRemoteLoop = true;
            } else {
                onRemoteConfigLoadedEvent.RaiseLogged("onRemoteConfigLoadedEvent handler failed: ",
                                                      config);
            }
        }
        if (!toRemoteLoop) {
            if (remoteLoaded) {
                GameConfigHelper::SetGameConfig(config);
                co_return;
            }
            engine::Log::Info("Start Load Remote Config!");
        }
        while (!onRemoteConfigLoadedEvent.Empty() && !remoteLoaded) {
            co_await loadConfig(false);
            if (!remoteLoaded) co_await engine::WaitForSecondsRealtime{RemoteRetrySeconds};
        }
        engine::Log::Info("Remote Config Loaded!");
        GameConfigHelper::SetGameConfig(config);
        // Not guarded: a failing handler here ends the routine through the engine's log.
        if (!onRemoteConfigLoadedEvent.Empty() && config) onRemoteConfigLoadedEvent.Raise(config);
    }

    // One attempt: the remote copy, else (with readLocal) the packed copy; then parse.
    // A reply that is not a usable document (a portal page, cut-off or garbage bytes, no
    // record) counts as a failed remote read, so the packed copy and the retries still
    // serve. A packed copy that is not usable counts as a missing one.
    engine::Routine loadConfig(bool readLocal) {
        const char* flag = readLocal ? "True" : "False";
        engine::Log::Info(std::string("Load Config. ReadLocal=") + flag);
        std::string url = FormatRemoteURL();
        engine::Log::Info("config url:" + url);
        auto op = engine::WebRequest::Get(url, requestTimeoutMs);
        engine::WaitUntil replied = op->Wait();
        co_await replied;

        std::string reason = op->error;
        if (reason.empty() && op->body.empty()) reason = "empty reply body";
        if (reason.empty()) {
            if (auto group = TryParseGroup(op->body, reason)) {
                configLoaded = true;
                remoteLoaded = true;
                co_await ParseConfig(std::move(op->body), std::move(group));
                co_return;
            }
        }
        engine::Log::Info("error:" + reason);
        engine::Log::Info("text:" + LogExcerpt(op->body));
        engine::Log::Error(reason + ", readLocal:" + flag);
        if (!readLocal) {
            co_await engine::NextFrame{};
            co_return;
        }
        std::optional<std::string> local = engine::Resources::LoadText(LocalConfigPath);
        if (local && !local->empty()) {
            std::string localReason;
            if (auto group = TryParseGroup(*local, localReason)) {
                configLoaded = true;
                engine::Log::Info("use local gameconfig!");
                co_await ParseConfig(std::move(*local), std::move(group));
                co_return;
            }
            engine::Log::Error("local gameconfig unusable: " + localReason);
        }
        engine::Log::Error("load config fail!" + reason);
        configLoaded = false;
        onConfigFailedEvent.RaiseLogged("onConfigFailedEvent handler failed: ");
        co_await engine::NextFrame{};
    }

    // Takes a parsed document (and its text, for the loader hook), lets the loader hook
    // replace it, and picks the record for this player.
    engine::Routine ParseConfig(std::string text, std::shared_ptr<const GameConfigGroup<T>> group) {
        engine::Log::Info(LogExcerpt(text));
        _configGroup = std::move(group);

        if (_configLoader && _configGroup->enableConfigLoader) {
            engine::Log::Info("Start load config from thirdparty config loader!");
            co_await RunLoader(text, _configGroup->configLoaderTimeout);
            std::string other = _configLoader->getConfig();
            engine::Log::Info("Config load from thirdparty config loader:" + LogExcerpt(other));
            std::string why;
            if (auto replacement = TryParseGroup(other, why))
                _configGroup = std::move(replacement);
            else
                engine::Log::Error("thirdparty " + why);
        }

        std::string stored = engine::Settings::GetString(UserLabelKey, "");
        engine::Log::Info("UserLabel:" + stored);
        config = std::make_shared<const T>(*_configGroup->GetConfigByLabel(stored));
        engine::Settings::SetString(UserLabelKey, config->getUserLabel());
        engine::Log::Info("UserLabel:" + config->getUserLabel());
        co_await engine::NextFrame{};
    }

    bool IsLoading() const { return loadHandle_.IsRunning(); }

    // Back to the state before Init (tests; a new run in one process). Stops the load.
    void Reset() {
        if (auto* h = host.Get()) h->StopRoutine(loadHandle_);
        *this = ConfigManager();
    }

private:
    ConfigManager() = default;
    ConfigManager& operator=(ConfigManager&&) = default;

    // The document in `text`, or null with `why` set when it is not one: not JSON, a
    // field of the wrong type, or no record to choose from. The parser's message may
    // quote the text, so it is cut and escaped like the text itself.
    static std::shared_ptr<const GameConfigGroup<T>> TryParseGroup(const std::string& text,
                                                                   std::string& why) {
        try {
            auto group =
                std::make_shared<GameConfigGroup<T>>(engine::FromJson<GameConfigGroup<T>>(text));
            if (!group->configs.empty()) return group;
            why = "config parse fail: the document holds no configs record";
        } catch (const engine::JsonError& e) {
            why = "config parse fail: " + LogExcerpt(e.what());
        }
        return nullptr;
    }

    // Runs the loader hook as its own routine on the host, for at most `timeout` real
    // seconds; an overrunning loader is stopped.
    engine::Routine RunLoader(std::string text, float timeout) {
        engine::Component* h = host.Get();
        if (!h) co_return;
        if (!(timeout > 0)) timeout = 0;
        engine::RoutineHandle run = h->StartRoutine(_configLoader->loadConfig(text, timeout));
        engine::World* world = &h->world();
        double deadline = world->time().realtimeSinceStartup + timeout;
        // A named awaitable: temporaries with captures inside co_await are fragile on
        // some compilers.
        engine::WaitUntil finishedOrLate{[run, world, deadline] {
            return !run.IsRunning() || world->time().realtimeSinceStartup >= deadline;
        }};
        co_await finishedOrLate;
        if (run.IsRunning()) {
            engine::Log::Warning("thirdparty config loader did not finish in time; stopped");
            if (auto* still = host.Get()) still->StopRoutine(run);
        }
    }

    engine::RoutineHandle loadHandle_;
    bool initialized_ = false;
};

template <class T>
std::shared_ptr<const T> GameConfigHelper::GetConfig() {
    return ConfigManager<T>::Instance().GetConfig();
}

}  // namespace MorvikGames::Config
