#pragma once
// Facts about the running application and device, and the few things the game asks
// of the operating system (open a web page, quit). Every fact has a setter so tests
// and the command line can fix it; unset facts are read from the system once, on
// first use. Main-thread API except where noted.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The device's user-interface language.
enum class Language {
    Unknown,
    English,
    Chinese,  // Chinese with no script given
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Portuguese,
    Korean,
    French,
    German,
    Spanish,
    Italian,
    Russian,
    Arabic,
    Thai,
    Vietnamese,
    Indonesian,
    Turkish,
};

const char* LanguageName(Language language);
// Maps a POSIX locale name ("zh_CN.UTF-8", "zh_TW", "pt_BR", "ja", "C") to a language.
// Chinese regions TW, HK and MO and the "Hant" script are traditional; CN, SG and
// "Hans" simplified; plain "zh" is Chinese. "C" and "POSIX" are English.
Language LanguageFromLocale(std::string_view locale);

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};
// "NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork".
const char* NetworkReachabilityName(NetworkReachability reachability);

class Application {
public:
    // Application version text, e.g. "1.0.0".
    static std::string Version();
    static void SetVersion(std::string version);
    // Package identifier, e.g. "com.morvikgames.idiom".
    static std::string Identifier();
    static void SetIdentifier(std::string identifier);

    // Directory for files that must survive restarts (settings, device id). Default
    // $XDG_DATA_HOME/idiom-crossword, else ~/.local/share/idiom-crossword. Created
    // (with parents) when first asked for; a failure is logged and the path returned.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // From LANGUAGE, LC_ALL, LC_MESSAGES, LANG (first set, non-empty wins).
    static Language SystemLanguage();
    static void SetSystemLanguage(Language language);
    // True for Chinese, ChineseSimplified and ChineseTraditional.
    static bool IsChinese(Language language);

    // Desktop: reachable over the local network when any non-loopback interface is up.
    // Read on every call unless overridden; SetInternetReachability fixes it.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    static void ClearInternetReachabilityOverride();

    // Device model text ("<vendor> <product>" from the firmware tables, else the CPU
    // architecture) and operating-system text ("Debian GNU/Linux 12 (Linux 6.1.0 x86_64)").
    static std::string DeviceModel();
    static void SetDeviceModel(std::string model);
    static std::string OperatingSystem();
    static void SetOperatingSystem(std::string os);

    // 32 lower-case hex digits, stable for this machine and package: a keyed hash of
    // /etc/machine-id (the raw id never leaves the machine), or a random id kept in the
    // file "device-id" of the persistent data directory when there is no machine id.
    static std::string DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    // Where the machine id is read (default "/etc/machine-id"; a missing or empty file
    // selects the stored random id). Clears the cached device id.
    static void SetMachineIdPath(std::string path);

    // Focus changes: listeners run in registration order with true on gaining focus.
    static int AddFocusListener(std::function<void(bool)> listener);
    static void RemoveFocusListener(int id);
    static void NotifyFocus(bool focused);
    static bool IsFocused();

    // Opens an http or https URL in the system browser (desktop: xdg-open, started
    // without a shell). Other schemes and URLs with spaces or control characters are
    // refused with an error log line. Headless: only logs. Returns true when handed on.
    static bool OpenURL(const std::string& url);
    static void SetHeadless(bool headless);
    static bool IsHeadless();
    // Replaces how URLs are opened (tests); an empty function restores the default.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // Frames per second the frame loop aims for; <= 0 means the platform default (60).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Asks the frame loop to end after the current frame.
    static void Quit();
    static bool IsQuitting();
    // Back to the start state: every override and cached fact dropped, focus listeners
    // removed, not quitting, focused (tests).
    static void ResetForTests();
};

}  // namespace engine
