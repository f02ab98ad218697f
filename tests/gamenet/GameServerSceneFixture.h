#pragma once
// The real main scene (tests/game's fixture) talking to a loopback game server.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/HttpClient.h"
#include "engine/platform/Net.h"
#include "gamenet/GameNetWorkManager.h"
#include "gamenet/NetworkManager.h"
#include "tests/game/MainSceneFixture.h"
#include "tests/gamenet/GameServerStub.h"

namespace gamenet_test {

class GameServerSceneFixture : public game_test::MainSceneFixture {
protected:
    static void SetUpTestSuite() {
        engine::Net::Init();
        dir_ = engine::test::MakeTempDir("game-server-scene");
        pki_ = new engine::test::TestPki(dir_);
        server_ = new GameServerStub(*pki_);
    }
    static void TearDownTestSuite() {
        engine::Net::Shutdown();
        delete server_;
        delete pki_;
        std::filesystem::remove_all(dir_);
    }

    void SetUp() override {
        engine::HttpClient::SetCaFile(pki_->CaFile());
        GameNet::GameNetWorkManager::Reset();
        MainSceneFixture::SetUp();
        GameNet::GameNetWorkManager::SetUrl({server_->Url()});
        server_->Clear();
    }
    void TearDown() override {
        StepUntil([] { return MorvikFramework::NetworkManager::PendingRequests() == 0; });
        MainSceneFixture::TearDown();
        engine::HttpClient::SetCaFile("");
    }

    // Steps frames until `done` holds (replies come over real sockets).
    bool StepUntil(const std::function<bool()>& done) {
        return gamenet_test::StepUntil(world, done);
    }
    // Steps until every request has ended and its reply has been handed on.
    void Settle() {
        ASSERT_TRUE(StepUntil([] {
            return MorvikFramework::NetworkManager::PendingRequests() == 0 &&
                   !MorvikFramework::NetworkManager::HasBufferedMessage();
        }));
        Wait(0.1);
    }

    static inline std::string dir_;
    static inline engine::test::TestPki* pki_ = nullptr;
    static inline GameServerStub* server_ = nullptr;
};

}  // namespace gamenet_test
