/*
 * Checks where the identifiers of a device come from and what happens when the phone does not give
 * them. The native side is replaced by a PhoneActivity set on NativeBridge, and generated
 * identifiers are kept in the settings, so both are shared state that the fixture clears after a
 * test. GameUtils falls back to stored values, GamePlugin logs a failure and answers with an empty
 * string, and DeviceUtils lets the exception through. The last test covers the text helpers and
 * the class table, which need no device.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Settings.h"
#include "support/native/NativeBridge.h"
#include "support/native/NativeException.h"
#include "tests/LogCapture.h"
#include "tracking/DeviceInfo.h"
#include "tracking/DeviceUtils.h"
#include "tracking/GamePlugin.h"
#include "tracking/GameUtils.h"

namespace {

using MorvikGames::Utils::DeviceUtils;
using MorvikGames::Utils::GameUtils;
using support::native::NativeBridge;

// A phone whose Android ID is `androidId` and which refuses the telephony permission.
struct PhoneActivity : support::native::NativeActivity {
    std::string androidId;
    explicit PhoneActivity(std::string id) : androidId(std::move(id)) {}
    std::string GetOAID() override { return "oaid-1"; }
    std::string GetAndroidId() override {
        // The id "throw" is a switch for the tests: it makes the read fail instead of being
        // returned.
        if (androidId == "throw") throw support::native::NativeException("no content resolver");
        return androidId;
    }
    std::string GetTelephonyDeviceId() override {
        throw support::native::NativeException("java.lang.SecurityException: READ_PHONE_STATE");
    }
    std::shared_ptr<void> GetApplicationContext() override { return nullptr; }
};

class DeviceIdentityTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Settings::DeleteAll(); }
    void TearDown() override {
        // Removes the test's activity, so the next test starts without a phone.
        NativeBridge::Reset();
        engine::Settings::DeleteAll();
    }
};

TEST_F(DeviceIdentityTest, UdidIsGuidDashMillisSharedWithTheLinkAndKept) {
    const std::string udid = GameUtils::GetUDID();
    EXPECT_TRUE(std::regex_match(udid, std::regex("[0-9a-f-]{36}-[0-9]+"))) << udid;
    EXPECT_EQ(GameUtils::GetUDID(), udid);
    // The id lives in the settings: once they are wiped, the next call makes a new one.
    engine::Settings::DeleteAll();
    EXPECT_NE(GameUtils::GetUDID(), udid);
}

TEST_F(DeviceIdentityTest, AccountFallsBackToAStoredHexIdWhenTheAndroidIdIsEmpty) {
    // No activity is set yet, so there is no Android ID to use and 32 hex digits are generated and
    // stored.
    const std::string account = GameUtils::GetAccount();
    EXPECT_TRUE(std::regex_match(account, std::regex("[0-9a-f]{32}"))) << account;
    EXPECT_EQ(GameUtils::GetAccount(), account);
    EXPECT_EQ(engine::Settings::GetString("morvik_account"), account);

    NativeBridge::SetActivity(std::make_unique<PhoneActivity>("a1b2"));
    // A real Android ID wins over the stored account but does not replace it, as the next step
    // shows.
    EXPECT_EQ(GameUtils::GetAccount(), "a1b2");
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    // A failing read counts like an empty one and leads back to the account stored at the start.
    NativeBridge::SetActivity(std::make_unique<PhoneActivity>("throw"));
    EXPECT_EQ(GameUtils::GetAccount(), account) << "never empty";
}

TEST_F(DeviceIdentityTest, PluginGettersLogFailuresAndReadEmptyWhileDeviceUtilsPropagate) {
    NativeBridge::SetActivity(std::make_unique<PhoneActivity>("throw"));
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    // The telephony call always throws in this activity; the getter turns that into an empty
    // string and one logged error.
    EXPECT_EQ(GamePlugin::GetIMEI(), "");
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(GamePlugin::GetAndroidID(), "");
    EXPECT_EQ(GamePlugin::GetOAID(), "oaid-1");
    EXPECT_TRUE(log.Has("OAID:oaid-1", engine::LogLevel::Info));
    EXPECT_EQ(GamePlugin::GetIdfv(), "");
    EXPECT_THROW(DeviceUtils::getDeviceIdfa(), support::native::NativeException);
}

TEST_F(DeviceIdentityTest, DeviceInfoIsReadOnceAndNeverThrows) {
    const auto& info = morvik::DeviceInfo::Instance();
    EXPECT_EQ(info.Device, "android");
    EXPECT_EQ(info.DeviceIdfa, "");
    EXPECT_EQ(info.DeviceUDID, DeviceUtils::getDeviceUDID());
    // The same object comes back, so the values read first stay for the life of the process.
    EXPECT_EQ(&morvik::DeviceInfo::Instance(), &info);
}

TEST(GameUtilsTest, DictionaryToJsonCapitializeAndClassByName) {
    const std::vector<std::pair<std::string, std::string>> pairs = {{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(GameUtils::DictionaryToJson(pairs), R"({"a": "1","b": "2"})");
    // One space follows the colon and none the comma: two pairs of 8 characters, a comma and two
    // braces make 19.
    EXPECT_EQ(GameUtils::DictionaryToJson(pairs).size(), 19u);
    EXPECT_EQ(GameUtils::DictionaryToJson(std::map<std::string, std::string>{}), "{}");

    // Just a lower-case first letter changes; empty text, a digit and characters outside ASCII
    // come back as they were.
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"debug", "Debug"}, {"", ""}, {"X", "X"}, {"1st", "1st"}, {"成语", "成语"}})
        EXPECT_EQ(GameUtils::Capitialize(in), out) << in;

    struct Reply {
        virtual ~Reply() = default;
        virtual std::string Kind() const = 0;
    };
    struct Login : Reply {
        std::string Kind() const override { return "morvik.GCLogin"; }
    };
    struct OtherLogin : Reply {
        std::string Kind() const override { return "other.GCLogin"; }
    };
    MorvikGames::Utils::ClassTable<Reply> table;
    table.Add("morvik.GCLogin", [] { return std::make_unique<Login>(); });
    table.Add("other.GCLogin", [] { return std::make_unique<OtherLogin>(); });
    // The lookup gives a pointer to the factory, hence the dereference before the call, and null
    // for an unknown name. A full name picks its own entry, while the bare "GCLogin" fits both.
    EXPECT_EQ((*GameUtils::GetClassByName(table, "other.GCLogin"))()->Kind(), "other.GCLogin");
    EXPECT_EQ((*GameUtils::GetClassByName(table, "GCLogin"))()->Kind(), "morvik.GCLogin")
        << "the first with that simple name";
    EXPECT_EQ(GameUtils::GetClassByName(table, "GCCash"), nullptr);
}

}  // namespace
