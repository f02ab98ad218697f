/*
 * Exercises the static Application functions: locale parsing, system language, data folder, device
 * id, focus listeners, URL opening and plain flags. The state under test belongs to the process,
 * so the fixture resets it around each test and supplies a fresh temporary folder. Tests steer the
 * inputs through environment variables or setters and then read the answer back; a reset between
 * two reads plays the part of a new program start. Environment changes outlast a test, so one that
 * depends on a variable has to set or unset it itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "TestTls.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test in the same process left behind.
        Application::ResetForTests();
        dir_ = test::MakeTempDir("application-test");
    }
    void TearDown() override {
        // Runs before the folder goes, because paths set during a test point into it and callbacks
        // may refer to locals that no longer exist.
        Application::ResetForTests();
        fs::remove_all(dir_);
    }
    std::string dir_;
};

TEST_F(ApplicationTest, LanguageFromLocaleNames) {
    // Script or region picks the Chinese variant: SG and Hans are Simplified, HK and Hant are
    // Traditional, and bare zh stays the general Chinese. The encoding after a dot and the
    // modifier after @ play no part, so de_DE@euro is German. C, C.UTF-8 and POSIX count as
    // English, while an unlisted code such as xx_YY gives Unknown.
    const std::pair<const char*, Language> cases[] = {
        {"zh_CN.UTF-8", Language::ChineseSimplified},
        {"zh_SG", Language::ChineseSimplified},
        {"zh-Hans-CN", Language::ChineseSimplified},
        {"zh_TW.UTF-8", Language::ChineseTraditional},
        {"zh_HK.Big5", Language::ChineseTraditional},
        {"zh-Hant", Language::ChineseTraditional},
        {"zh", Language::Chinese},
        {"ja_JP.UTF-8", Language::Japanese},
        {"pt_BR", Language::Portuguese},
        {"ko_KR.eucKR", Language::Korean},
        {"en_US.UTF-8", Language::English},
        {"de_DE@euro", Language::German},
        {"C", Language::English},
        {"POSIX", Language::English},
        {"C.UTF-8", Language::English},
        {"xx_YY", Language::Unknown},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(LanguageFromLocale(locale), language) << locale;
    }
    EXPECT_TRUE(Application::IsChinese(Language::ChineseTraditional));
    EXPECT_FALSE(Application::IsChinese(Language::Japanese));
}

TEST_F(ApplicationTest, SystemLanguageFollowsEnvironmentUnlessSet) {
    // A null pointer means the variable is unset, not set to an empty string.
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* language;
        Language expected;
    };
    // The last row has no variable at all and expects English, not Unknown.
    const Case cases[] = {
        {nullptr, "zh_TW.UTF-8", nullptr, Language::ChineseTraditional},
        {"ja_JP.UTF-8", "zh_CN.UTF-8", nullptr, Language::Japanese},  // LC_ALL wins
        {nullptr, "en_US.UTF-8", "pt_BR:en", Language::Portuguese},   // priority list
        {nullptr, "C", "ko", Language::English},                      // ignored under C
        {nullptr, nullptr, nullptr, Language::English},
    };
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // POSIX ranks LC_MESSAGES between LC_ALL and LANG, so a value inherited from the developer's
    // shell could override the LANG column of the table.
    unsetenv("LC_MESSAGES");
    for (const auto& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LANG", c.lang);
        set("LANGUAGE", c.language);
        // Makes the next read look at the environment afresh; an answer remembered from the
        // previous row would otherwise hide the new values.
        Application::ResetForTests();
        EXPECT_EQ(Application::SystemLanguage(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
    // By now the last row has unset the three variables, so Korean can come only from the explicit
    // setting.
    Application::SetSystemLanguage(Language::Korean);
    EXPECT_EQ(Application::SystemLanguage(), Language::Korean);
}

TEST_F(ApplicationTest, DataPathFromXdgOrHomeAndCreated) {
    // The application's folder name is appended to this base, and asking for the path also creates
    // the folder.
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    EXPECT_EQ(Application::PersistentDataPath(), dir_ + "/idiom-crossword");
    EXPECT_TRUE(fs::is_directory(dir_ + "/idiom-crossword"));

    Application::ResetForTests();
    // The XDG rules accept absolute paths only, so a relative value is passed over and HOME plus
    // .local/share takes its place.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", dir_.c_str(), 1);
    EXPECT_EQ(Application::PersistentDataPath(), dir_ + "/.local/share/idiom-crossword");

    // An explicit path is used as given, with no folder name appended, and both missing levels are
    // created.
    Application::SetPersistentDataPath(dir_ + "/custom/deep");
    EXPECT_EQ(Application::PersistentDataPath(), dir_ + "/custom/deep");
    EXPECT_TRUE(fs::is_directory(dir_ + "/custom/deep"));
}

TEST_F(ApplicationTest, DeviceIdIsStablePerMachineAndPerApplication) {
    // Accepts exactly 32 lower-case hex digits; an upper-case letter fails.
    auto isHex32 = [](const std::string& s) {
        return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
    };
    Application::SetPersistentDataPath(dir_);
    { std::ofstream(dir_ + "/machine-id") << "0123456789abcdef0123456789abcdef\n"; }
    // The stream above is closed by its own scope, so the text is on disk before the id is first
    // worked out.
    Application::SetMachineIdPath(dir_ + "/machine-id");
    std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_TRUE(isHex32(id)) << id;
    EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos);  // raw machine id not exposed
    Application::SetMachineIdPath(dir_ + "/machine-id");        // drops the cache
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
    // No other setter runs between the two reads, so changing the identifier alone must make the
    // id be computed anew.
    Application::SetIdentifier("com.other.app");
    EXPECT_NE(Application::DeviceUniqueIdentifier(), id);

    // No machine id: a random id, kept in the data directory across runs.
    Application::ResetForTests();
    Application::SetPersistentDataPath(dir_);
    Application::SetMachineIdPath(dir_ + "/absent");
    std::string generated = Application::DeviceUniqueIdentifier();
    EXPECT_TRUE(isHex32(generated)) << generated;
    // The reset drops the id held in memory, so an equal answer has to come from what was saved in
    // the data folder.
    Application::ResetForTests();
    Application::SetPersistentDataPath(dir_);
    Application::SetMachineIdPath(dir_ + "/absent");
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), generated);
    EXPECT_TRUE(fs::exists(dir_ + "/device-id"));
}

TEST_F(ApplicationTest, FocusListenersRunInOrderUntilRemoved) {
    std::vector<std::string> calls;
    // The returned handle is needed for removal. The second listener stays registered to the end,
    // so its handle is ignored.
    int a = Application::AddFocusListener([&](bool f) { calls.push_back(f ? "a+" : "a-"); });
    Application::AddFocusListener([&](bool f) { calls.push_back(f ? "b+" : "b-"); });
    Application::NotifyFocus(false);
    EXPECT_FALSE(Application::IsFocused());
    Application::RemoveFocusListener(a);
    Application::NotifyFocus(true);
    // The loss of focus reaches both in the order they were added; after the removal only the
    // second hears the gain.
    EXPECT_EQ(calls, (std::vector<std::string>{"a-", "b-", "b+"}));
    EXPECT_TRUE(Application::IsFocused());
}

TEST_F(ApplicationTest, OpenUrlOnlyHandsOnWebAddresses) {
    std::vector<std::string> opened;
    // Records the address instead of starting a browser; returning true lets OpenURL report
    // success.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    int errors = 0;
    int sub = Log::Subscribe([&](const std::string&, const std::string&, LogLevel l) {
        // The comparison adds 1 for an Error line and 0 for any other level.
        errors += l == LogLevel::Error;
    });
    // The scheme is matched without regard to case. Refused are other schemes, spaces and line
    // breaks, a leading dash, a missing host and empty text.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/privacy/bimlet.html", true},
        {"HTTP://example.com/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://x\n--help", false},
        {"-https://x", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(Application::OpenURL(url), ok) << url;
    // The subscriber writes to a local by reference, so it has to go before that local does.
    Log::Unsubscribe(sub);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy/bimlet.html",
                                                "HTTP://example.com/"}));
    // Seven rows expect false and each logs one error; the two accepted addresses add none.
    EXPECT_EQ(errors, 7);

    // Removing the recorder brings back the built-in way of opening, so headless mode must be on
    // before the next call.
    Application::SetUrlOpener(nullptr);
    Application::SetHeadless(true);  // headless: logged, no browser started
    EXPECT_TRUE(Application::OpenURL("https://example.com/"));
}

TEST_F(ApplicationTest, SimpleFactsAndFlags) {
    // The real values differ between machines, so only their presence is checked until one is
    // overridden.
    EXPECT_FALSE(Application::DeviceModel().empty());
    EXPECT_FALSE(Application::OperatingSystem().empty());
    Application::SetDeviceModel("Pixel Test");
    EXPECT_EQ(Application::DeviceModel(), "Pixel Test");
    Application::SetVersion("2.3.4");
    EXPECT_EQ(Application::Version(), "2.3.4");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_STREQ(NetworkReachabilityName(NetworkReachability::ReachableViaCarrierDataNetwork),
                 "ReachableViaCarrierDataNetwork");
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Application::IsQuitting());
    // Raises a flag and returns, so the test can go on to read it.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitting());
}

}  // namespace
}  // namespace engine
