#pragma once
// A headless world with a red-envelope controller talking to the loopback server.
// Exchanges run on real sockets, so waiting for them steps frames whose clocks do not
// move; the tests move the clocks themselves.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Net.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "redpacket/RedEnvelopeManager.h"
#include "support/i18n/LanguageLocalizationManager.h"
#include "support/net/morvik/NetworkManager.h"
#include "tests/LogCapture.h"
#include "tests/engine/platform/TestTls.h"
#include "tests/redpacket/RedPacketServer.h"
#include "ui/TipsManager.h"

namespace redpacket_test {

using morvik::NetworkManager;

class RedPacketFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Net::Init();
        dir_ = engine::test::MakeTempDir("redpacket-test");
        pki_ = new engine::test::TestPki(dir_);
        server_ = new RedPacketServer(*pki_);
    }
    static void TearDownTestSuite() {
        engine::Net::Shutdown();
        delete server_;
        delete pki_;
        std::filesystem::remove_all(dir_);
    }

    void SetUp() override {
        engine::HttpClient::SetCaFile(pki_->CaFile());
        engine::Settings::DeleteAll();
        morvik::MainThreadDispatcher::ResetForNewWorld();
        engine::World::SetCurrent(&world);
        tweens.Attach(world);
        NetworkManager::errorHandlerAction.clear();
        server_->Reset();
        LoadLocalization(1);
        manager = world.CreateGameObject("RedEnvelopeManager")->AddComponent<RedEnvelopeManager>();
    }
    void TearDown() override {
        Settle();
        world.DestroyImmediate(manager->gameObject());
        engine::World::SetCurrent(nullptr);
        morvik::MainThreadDispatcher::ResetForNewWorld();
        engine::HttpClient::SetCaFile("");
    }

    MorvikGames::Config::RedPacketConfig Config() const {
        MorvikGames::Config::RedPacketConfig c;
        c.isOpenRedEnvelope = true;
        c.redPacketServerUrl = {server_->BaseUrl()};
        return c;
    }

    // The packed table, as a device in `language` reads it.
    static void LoadLocalization(int language) {
        std::ifstream in(std::string(IDIOM_FIXTURES_DIR) + "/../../content/Localization.csv");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(morvik::LanguageLocalizationManager::Instance().LoadFrom(text.str(), language));
    }

    // Steps frames with still clocks until every request is answered and every reply
    // dispatched (one per frame).
    void Settle() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int quiet = 0;
        while (quiet < 3 && std::chrono::steady_clock::now() < giveUp) {
            world.Step(0.f, 0.0);
            const bool busy =
                NetworkManager::PendingRequests() > 0 || NetworkManager::HasBufferedMessage();
            quiet = busy ? 0 : quiet + 1;
            if (busy) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Moves the real-time clock (the offer waits' clock) by `seconds` in one frame.
    void Wait(double seconds) { world.Step(0.f, seconds); }

    // Init, then a login answered with `loginReply`.
    void StartWith(const std::string& loginReply,
                   std::shared_ptr<RedPacketListener> listener = nullptr) {
        StartWith(Config(), loginReply, std::move(listener));
    }
    void StartWith(const MorvikGames::Config::RedPacketConfig& c, const std::string& loginReply,
                   std::shared_ptr<RedPacketListener> listener = nullptr) {
        server_->Queue("login/v2", {200, loginReply});
        manager->Init(c, std::move(listener));
        Settle();
    }

    // The tip on screen ("" for none); clears it so the next one can show.
    std::string TakeTip() {
        TipsManager* tips = TipsManager::Instance();
        if (!tips || !tips->_tipIsPlaying) return "";
        std::string text = tips->_tips->text;
        tips->_tipIsPlaying = false;
        return text;
    }

    int ErrorsWith(const std::string& part) const {
        int n = 0;
        for (const auto& e : log.Errors()) n += e.find(part) != std::string::npos;
        return n;
    }

    int Count(const std::string& route) const {
        int n = 0;
        for (const auto& r : server_->Routes()) n += r == route;
        return n;
    }

    static std::string dir_;
    static engine::test::TestPki* pki_;
    static RedPacketServer* server_;
    engine::World world;
    engine::Tweens tweens;
    testsupport::LogCapture log{testsupport::LogCapture::Echo::Quiet};
    RedEnvelopeManager* manager = nullptr;
};

inline std::string RedPacketFixture::dir_;
inline engine::test::TestPki* RedPacketFixture::pki_ = nullptr;
inline RedPacketServer* RedPacketFixture::server_ = nullptr;

}  // namespace redpacket_test
