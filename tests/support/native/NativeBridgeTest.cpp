/*
 * Checks the bridge between the game and its platform layer on a desktop build. Device identifiers
 * come back empty, a regained focus reaches the state listener a frame later through the
 * dispatcher, and named messages are delivered to a receiver component on the object of that name.
 * Tests that need object lookup or the dispatcher make their World current first and clear it at
 * the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "support/MainThreadDispatcher.h"
#include "support/native/NativeBridge.h"
#include "support/native/NativeMessages.h"

namespace {

using namespace support::native;

struct CountingListener : ApplicationStateListener {
    int calls = 0;
    void onForeground() override { ++calls; }
};

// Accepts a single method name and returns false for others; the sender gets that answer back as
// its own result.
class TrackingReceiver : public engine::Component, public NativeMessageReceiver {
public:
    std::vector<std::string> events;
    bool OnNativeMessage(const std::string& method, const std::string& argument) override {
        if (method != "NativeTrackEvent") return false;
        events.push_back(argument);
        return true;
    }
};

TEST(NativeBridgeTest, DesktopHasNoIdentifiers) {
    NativeBridge::Reset();
    EXPECT_EQ(NativeBridge::Activity().GetOAID(), "");
    EXPECT_EQ(NativeBridge::Activity().GetAndroidId(), "");
    EXPECT_EQ(NativeBridge::Activity().GetTelephonyDeviceId(), "");
    EXPECT_EQ(NativeBridge::Activity().GetApplicationContext(), nullptr);
}

TEST(NativeBridgeTest, RegainingFocusReachesTheListenerThroughTheDispatcher) {
    engine::Application::ResetForTests();
    engine::World world;
    engine::World::SetCurrent(&world);
    // The test keeps its own share of the listener, so `calls` can still be read after the bridge
    // has let go of it.
    auto listener = std::make_shared<CountingListener>();
    NativeBridge::Application().setStateListener(listener);
    // Focus is dropped first so that the next notification is a real change.
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyFocus(true);
    EXPECT_EQ(listener->calls, 0) << "handed on, not called in place";
    // One frame is enough to deliver the queued call; until then the count stays at 0.
    world.Step(1.0f / 60);
    EXPECT_EQ(listener->calls, 1);
    NativeBridge::Application().setStateListener(nullptr);
    engine::Application::NotifyFocus(true);
    world.Step(1.0f / 60);
    EXPECT_EQ(listener->calls, 1);
    NativeBridge::Reset();
    engine::World::SetCurrent(nullptr);
}

TEST(NativeBridgeTest, MessagesReachAnObjectByName) {
    engine::World world;
    engine::World::SetCurrent(&world);
    auto* receiver =
        world.CreateGameObject("DataTrackingManager")->AddComponent<TrackingReceiver>();
    const std::string json = R"({"eventName":"ad_show","parameters":{"p":"1"}})";
    EXPECT_TRUE(NativeMessages::SendMessage("DataTrackingManager", "NativeTrackEvent", json));
    // The object exists but rejects the method; in the next line no object has that name. Both
    // come back as false.
    EXPECT_FALSE(NativeMessages::SendMessage("DataTrackingManager", "Unknown", json));
    EXPECT_FALSE(NativeMessages::SendMessage("Nobody", "NativeTrackEvent", json));
    // One entry, equal to the JSON sent: the argument passes through unchanged and the rejected
    // message left no trace.
    EXPECT_EQ(receiver->events, std::vector<std::string>{json});
    engine::World::SetCurrent(nullptr);
}

}  // namespace
