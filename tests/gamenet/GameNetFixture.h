/*
 * Gives each test a new world holding one GameNetWorkManager that talks to a local server, while
 * the server and its certificates are shared by the whole suite. The front, its handlers and its
 * listeners are static state, so they are cleared around every test. Replies are handed on only as
 * frames are stepped, so tests send first and then step with StepUntil or Settle.
 */
#pragma once
// A world with the game-server front and a loopback game server, shared by the client,
// wheel and ranking tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Net.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "gamenet/GCHandler.h"
#include "gamenet/GameNetWorkManager.h"
#include "gamenet/NetworkManager.h"
#include "tests/gamenet/GameServerStub.h"

namespace gamenet_test {

class GameNetFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Net::Init();
        dir_ = engine::test::MakeTempDir("gamenet-test");
        pki_ = new engine::test::TestPki(dir_);
        // The server is built from the certificates, so they are created before it and deleted
        // after it.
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
        engine::Settings::DeleteAll();
        engine::Random::Seed(7);
        world_ = std::make_unique<engine::World>();
        engine::World::SetCurrent(world_.get());
        // Reset comes before the component is added, because a front that finds another one
        // registered switches its own object off.
        GameNet::GameNetWorkManager::Reset();
        GameNet::GameNetWorkManager::unanswered.RemoveAllListeners();
        GameNet::GCHandler::Clear();
        front_ = world_->CreateGameObject("GameNetWorkManager")
                     ->AddComponent<GameNet::GameNetWorkManager>();
        GameNet::GameNetWorkManager::SetUrl({server_->Url()});
        server_->Clear();
    }
    void TearDown() override {
        // Open requests are drained while there is still a world to step.
        Settle();
        GameNet::GCHandler::Clear();
        GameNet::GameNetWorkManager::unanswered.RemoveAllListeners();
        world_.reset();
        engine::World::SetCurrent(nullptr);
        engine::HttpClient::SetCaFile("");
    }

    // Steps until every request has ended and its outcome has been handed on.
    void Settle() {
        // No pending request is not enough: a finished one may still have its reply buffered, and
        // replies are handed on one per frame.
        ASSERT_TRUE(StepUntil([] {
            return MorvikFramework::NetworkManager::PendingRequests() == 0 &&
                   !MorvikFramework::NetworkManager::HasBufferedMessage();
        }));
        for (int i = 0; i < 10; ++i) world_->Step(1.0f / 60);
    }
    bool StepUntil(const std::function<bool()>& done) {
        // The namespace is spelled out because the plain name would find this member instead of
        // the free function.
        return gamenet_test::StepUntil(*world_, done);
    }

    static std::string dir_;
    static engine::test::TestPki* pki_;
    static GameServerStub* server_;
    std::unique_ptr<engine::World> world_;
    // Owned by its object in world_, so it is valid only until TearDown resets the world.
    GameNet::GameNetWorkManager* front_ = nullptr;
};

// Defined inline so that several test files can include this header and still share one
// definition.
inline std::string GameNetFixture::dir_;
inline engine::test::TestPki* GameNetFixture::pki_ = nullptr;
inline GameServerStub* GameNetFixture::server_ = nullptr;

}  // namespace gamenet_test
