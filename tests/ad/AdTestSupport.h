#pragma once
// Shared pieces of the ad tests: a stepped world with an in-memory settings store and
// a log capture, and a scripted network whose every call is written to one journal.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ad/AdAdapterRegistry.h"
#include "ad/IAdAdapter.h"
#include "config/ConfigManager.h"
#include "config/GameplayConstants.h"
#include "config/IdiomConfig.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "tests/LogCapture.h"

namespace ad_test {

using MorvikGames::Config::AdConfig;
using MorvikGames::Config::IdiomConfig;
using namespace MorvikGames::ad;

// A network driven by the test. Its behaviour is looked up by adID, so that one
// chain can hold several with different answers.
struct Script {
    bool rewardReady = true;
    bool interstitialReady = true;
    bool throws = false;        // every operation throws
    int closeCalls = 1;         // how often a show reports close
    bool keepListener = false;  // keep the show listener instead of closing at once
};

class FakeAdAdapter : public IAdAdapter {
public:
    static inline std::vector<std::string> journal;
    static inline std::map<std::string, Script> scripts;
    static inline ShowListenerPtr keptListener;
    static inline bool lastShowHadListener = false;

    AdConfig entry;

    void init(const std::string&, const std::string&, const AdConfig& config) override {
        entry = config;
        Note("init");
    }
    void preloadRewardVideoAd(bool, LoadListenerPtr, bool ignore) override {
        Note(ignore ? "preloadReward ignoreReady" : "preloadReward");
    }
    void preloadInterstitialAd(int, int, bool, LoadListenerPtr, bool ignore) override {
        Note(ignore ? "preloadInterstitial ignoreReady" : "preloadInterstitial");
    }
    void hideBanner() override { Note("hideBanner"); }
    void showBannerAd(int, int, bool, ShowListenerPtr) override { Note("showBanner"); }
    void showInterstitialAd(ShowListenerPtr l, const std::string& position) override {
        Note("showInterstitial " + position);
        Finish(l, entry.interstitialID);
    }
    void showRewardVideo(ShowListenerPtr l, const std::string& position) override {
        Note("showReward " + position);
        Finish(l, entry.rewardID);
    }
    bool canShowRewardAd() override {
        Note("canShowReward");
        return script().rewardReady;
    }
    bool canShowInterstitialAd() override {
        Note("canShowInterstitial");
        return script().interstitialReady;
    }
    void showNative(float x, float y, float w, float h, const std::string&) override {
        Note("showNative " + std::to_string(int(x)) + "," + std::to_string(int(y)) + "," +
             std::to_string(int(w)) + "," + std::to_string(int(h)));
    }
    void hideNative() override { Note("hideNative"); }
    void showSplash() override { Note("showSplash"); }
    const AdConfig* getConfig() const override { return &entry; }

    // Registers the class for each adID and forgets earlier runs.
    static void Install(const std::vector<std::string>& adIDs) {
        journal.clear();
        scripts.clear();
        keptListener.reset();
        for (const auto& id : adIDs)
            AdAdapterRegistry::Register(AdAdapterRegistry::AdapterName(id),
                                        [] { return std::make_shared<FakeAdAdapter>(); });
    }

private:
    Script& script() { return scripts[entry.adID]; }
    void Note(const std::string& call) {
        if (script().throws) throw std::runtime_error(entry.adID + " broke");
        journal.push_back(entry.adID + ": " + call);
    }
    void Finish(const ShowListenerPtr& l, const std::string& codeID) {
        lastShowHadListener = l != nullptr;
        if (!l) return;
        if (script().keepListener) {
            keptListener = l;
            return;
        }
        for (int i = 0; i < script().closeCalls; ++i) l->onClose(codeID);
    }
};

// An entry for a network, with every kind switched on.
inline AdConfig Entry(const std::string& adID) {
    AdConfig c;
    c.adID = adID;
    c.enableInterstitial = c.enableReward = c.enableBanner = c.enableNative = true;
    c.enableReenterAd = false;
    c.rewardID = adID + "-reward";
    c.interstitialID = adID + "-interstitial";
    return c;
}

class AdWorld : public ::testing::Test {
protected:
    AdWorld() {
        engine::World::SetCurrent(&world);
        engine::Settings::Close();
        engine::Settings::DeleteAll();
        engine::Application::ResetForTests();
        GameplayConstants::isOpenRedEnvelope = false;
        GameplayConstants::thresholdInterval = 98;
        GameplayConstants::probabilityInterval = 0.8f;
        GameplayConstants::currCPTime = 0;
        GameplayConstants::cpLevelInterval = 0;
    }
    ~AdWorld() override {
        MorvikGames::Config::ConfigManager<IdiomConfig>::Instance().config.reset();
        engine::Settings::DeleteAll();
        engine::Application::ResetForTests();
        engine::World::SetCurrent(nullptr);
    }

    void Step(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
    }
    // The configuration record every rule reads.
    static IdiomConfig& UseConfig(IdiomConfig config = {}) {
        auto record = std::make_shared<IdiomConfig>(std::move(config));
        MorvikGames::Config::ConfigManager<IdiomConfig>::Instance().config = record;
        return *record;
    }
    // The tracking line of an event.
    static std::string Event(const std::string& name, const std::string& json = "") {
        return "+++++++++++++++++++++trackEvent:" + name + ", jsonParams:" + json;
    }

    testsupport::LogCapture log{testsupport::LogCapture::Echo::Quiet};
    engine::World world;
};

}  // namespace ad_test
