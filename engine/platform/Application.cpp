/*
 * Answers questions about the application and the Linux machine it runs on, opens URLs and passes
 * on focus changes. All settings sit in one AppState behind one mutex. Most machine facts are read
 * at the first request and cached, and a setter replaces the cached value so the system is not
 * asked; network state is read anew unless overridden. The mutex is not recursive, so a method
 * must not call another locking one while holding it: DeviceUniqueIdentifier fetches the data path
 * before it locks, and listeners and URL openers run after the lock is released.
 */
#include "engine/platform/Application.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// POSIX leaves this declaration to the program. It is handed to the browser helper so that it
// inherits the environment.
extern char** environ;

namespace engine {

namespace {

namespace fs = std::filesystem;

// Part of the default data path; a new name would leave data saved under the old one unread.
constexpr const char* kDataDirName = "idiom-crossword";
constexpr const char* kDeviceIdFile = "device-id";

// An empty optional means "not read yet", except for `reachability`, where it means "no override".
// ResetForTests repeats the defaults written here, so a change to one has to be made in both.
struct AppState {
    std::mutex mutex;
    std::string version = "1.0.0";
    std::string identifier = "com.morvikgames.idiom";
    std::optional<std::string> dataPath;
    bool dataPathChecked = false;
    std::optional<Language> language;
    std::optional<NetworkReachability> reachability;
    std::optional<std::string> deviceModel;
    std::optional<std::string> operatingSystem;
    std::optional<std::string> deviceId;
    std::string machineIdPath = "/etc/machine-id";
    std::vector<std::pair<int, std::function<void(bool)>>> focusListeners;
    int nextFocusId = 1;
    bool focused = true;
    bool headless = false;
    std::function<bool(const std::string&)> urlOpener;
    int targetFrameRate = -1;
    bool quitting = false;
};

// Built on first use, which C++ makes thread-safe and which lets other static initialisers call in
// early.
AppState& State() {
    static AppState state;
    return state;
}

std::string Trim(std::string s) {
    // Takes unsigned char because isspace is undefined for negative values, which bytes of UTF-8
    // text can be when char is signed.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// Returns at most the first 4096 bytes, and an empty string for a file that cannot be opened, so
// callers treat missing and empty alike. It reads up to a limit instead of asking for the size,
// which sysfs does not report truly.
std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// With XDG_DATA_HOME=/data the result is /data/idiom-crossword. Without it the path goes below
// HOME, and as a last resort into the temporary directory, where files may not last.
std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative XDG paths are invalid by the base-directory rules and are ignored.
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / kDataDirName).string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        return (fs::path(home) / ".local" / "share" / kDataDirName).string();
    }
    return (fs::temp_directory_path() / kDataDirName).string();
}

// The first variable that is not empty wins, so one set to an empty string counts as unset.
Language ReadSystemLanguage() {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? std::string(v) : std::string();
    };
    std::string locale = env("LC_ALL");
    if (locale.empty()) locale = env("LC_MESSAGES");
    if (locale.empty()) locale = env("LANG");
    // LANGUAGE (a priority list) overrides the locale for messages, except under "C".
    std::string list = env("LANGUAGE");
    // "C.UTF-8" counts as plain C as well, so LANGUAGE is ignored there and the result is English.
    bool plainC =
        locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
    // Only the first entry is used: LANG=de_DE.UTF-8 with LANGUAGE=fr:en gives French. Without a
    // colon, find returns npos and the whole list is taken.
    if (!list.empty() && !plainC) locale = list.substr(0, list.find(':'));
    if (locale.empty()) return Language::English;
    return LanguageFromLocale(locale);
}

// Looks at link state only and contacts no host. One interface other than loopback that reports
// "up" is enough; any other state, such as "unknown", does not count. The carrier value is not
// returned from here.
NetworkReachability ReadReachability() {
    std::error_code ec;
    fs::directory_iterator it("/sys/class/net", ec);
    if (ec) return NetworkReachability::NotReachable;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (name == "lo") continue;
        std::string state = Trim(ReadSmallFile((entry.path() / "operstate").string()));
        if (state == "up") return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

std::string ReadDeviceModel() {
    std::string vendor = Trim(ReadSmallFile("/sys/devices/virtual/dmi/id/sys_vendor"));
    std::string product = Trim(ReadSmallFile("/sys/devices/virtual/dmi/id/product_name"));
    // The outer trim drops the joining space when one of the two names is missing, and leaves
    // nothing when both are, which leads to the fallbacks below.
    std::string model = Trim(vendor + " " + product);
    if (!model.empty()) return model;
    utsname u{};
    if (uname(&u) == 0) return u.machine;
    return "PC";
}

// Gives "name (kernel release machine)" when both sources answer, or whichever one does, and
// "Linux" when neither does.
std::string ReadOperatingSystem() {
    std::string pretty;
    std::istringstream release(ReadSmallFile("/etc/os-release"));
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=". The value may be quoted, and the quotes are
            // taken off below.
            pretty = line.substr(12);
            if (pretty.size() >= 2 && (pretty.front() == '"' || pretty.front() == '\'')) {
                pretty = pretty.substr(1, pretty.size() - 2);
            }
        }
    }
    std::string kernel;
    utsname u{};
    if (uname(&u) == 0) kernel = std::string(u.sysname) + " " + u.release + " " + u.machine;
    if (pretty.empty()) return kernel.empty() ? "Linux" : kernel;
    return kernel.empty() ? pretty : pretty + " (" + kernel + ")";
}

// Writes two digits per byte, high half first, so 0x0a becomes "0a" and 16 bytes make the 32
// characters IsDeviceId expects.
std::string Hex(const unsigned char* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// Accepts just the form Hex gives for 16 bytes, lower case included. A cut or edited file fails
// this test and is replaced by a new id.
bool IsDeviceId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Called with the state lock held; `dataDir` is passed in to avoid re-locking.
std::string ReadDeviceId(const std::string& identifier, const std::string& dataDir,
                         const std::string& machineIdPath) {
    // Tries three sources in order: a hash of the machine id, the id stored by an earlier run, and
    // a new random one that is then stored.
    std::string machineId = Trim(ReadSmallFile(machineIdPath));
    if (!machineId.empty()) {
        // Keyed hash so the id is per application and the machine id cannot be recovered.
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int macLen = 0;
        // Part of every derived id: changing this prefix or the application identifier gives each
        // machine a different one.
        std::string message = "device-unique-identifier:" + identifier;
        if (HMAC(EVP_sha256(), machineId.data(), static_cast<int>(machineId.size()),
                 reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac,
                 &macLen) != nullptr &&
            macLen >= 16) {
            // The first 16 of the 32 bytes of SHA-256 output, so derived and random ids look the
            // same.
            return Hex(mac, 16);
        }
    }
    fs::path file = fs::path(dataDir) / kDeviceIdFile;
    std::string stored = Trim(ReadSmallFile(file.string()));
    if (IsDeviceId(stored)) return stored;

    unsigned char bytes[16];
    // RAND_bytes returns 1 on success. The empty string given on failure is cached by
    // DeviceUniqueIdentifier like any other id, so it is not retried until the id is reset.
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        Log::Error("Application: no random source for the device id");
        return "";
    }
    std::string id = Hex(bytes, sizeof bytes);
    // Write-then-rename so a crash never leaves a half-written id behind.
    fs::path temp = file;
    // In the same directory as the target, because a rename is atomic only within one file system.
    temp += ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << id << "\n";
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    // The block above has closed the stream, so the text has left its buffer before the file takes
    // its final name.
    if (!ec) fs::rename(temp, file, ec);
    if (ec) {
        // Not fatal: the new id is still returned and serves for this run.
        Log::Warning("Application: cannot store the device id in " + file.string() + ": " +
                     ec.message() + "; it will change on the next run");
    }
    return id;
}

bool ValidBrowserUrl(const std::string& url) {
    std::string lower = Lower(url.substr(0, 8));
    bool http = lower.rfind("http://", 0) == 0 && url.size() > 7;
    bool https = lower.rfind("https://", 0) == 0 && url.size() > 8;
    if (!http && !https) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Turns away control characters, spaces and DEL. Bytes from 0x80 up pass, which needs the
        // unsigned value, since as negative chars they would fall below 0x20.
        return u <= 0x20 || u == 0x7f;
    });
}

// True means that the helper started, not that a page opened. The URL goes over as one argument
// and no shell parses it here, so characters such as & stay part of it.
bool LaunchBrowser(const std::string& url) {
    std::string program = "xdg-open";
    // The list must end in a null pointer. The const_cast is needed only for the parameter type;
    // posix_spawnp does not change the strings.
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        Log::Error("Application: cannot start xdg-open for " + url + ": " +
                   std::error_code(rc, std::generic_category()).message());
        return false;
    }
    // Reap the helper so it does not linger as a zombie; it exits once it handed off.
    std::thread([pid] {
        // On its own thread because waitpid blocks until the helper ends.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

// The strings are literals, so the pointer stays valid for the whole run. A value outside the enum
// falls through to "Unknown".
const char* LanguageName(Language language) {
    switch (language) {
        case Language::Unknown:
            return "Unknown";
        case Language::English:
            return "English";
        case Language::Chinese:
            return "Chinese";
        case Language::ChineseSimplified:
            return "ChineseSimplified";
        case Language::ChineseTraditional:
            return "ChineseTraditional";
        case Language::Japanese:
            return "Japanese";
        case Language::Portuguese:
            return "Portuguese";
        case Language::Korean:
            return "Korean";
        case Language::French:
            return "French";
        case Language::German:
            return "German";
        case Language::Spanish:
            return "Spanish";
        case Language::Italian:
            return "Italian";
        case Language::Russian:
            return "Russian";
        case Language::Arabic:
            return "Arabic";
        case Language::Thai:
            return "Thai";
        case Language::Vietnamese:
            return "Vietnamese";
        case Language::Indonesian:
            return "Indonesian";
        case Language::Turkish:
            return "Turkish";
    }
    return "Unknown";
}

// Drops the encoding and modifier, then splits language from region: "pt_BR.UTF-8" becomes "pt_br"
// and gives Portuguese. An empty, C or POSIX locale means English, whereas a language not in the
// table gives Unknown.
Language LanguageFromLocale(std::string_view locale) {
    std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
    if (name.empty() || name == "c" || name == "posix") return Language::English;
    size_t sep = name.find_first_of("_-");
    std::string lang = name.substr(0, sep);
    std::string rest = sep == std::string::npos ? "" : name.substr(sep + 1);
    // Script or region decides the variant, and the first part recognised wins: "zh-Hant-CN" is
    // Traditional because "hant" comes before "cn". If no part is recognised, the plain Chinese
    // value is returned.
    if (lang == "zh") {
        std::vector<std::string> parts;
        std::string part;
        for (char c : rest) {
            if (c == '_' || c == '-') {
                parts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        // No separator follows the last part, so it is added here. For a bare "zh" it is empty and
        // matches nothing.
        parts.push_back(part);
        for (const auto& p : parts) {
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") {
                return Language::ChineseTraditional;
            }
            if (p == "hans" || p == "cn" || p == "sg" || p == "my") {
                return Language::ChineseSimplified;
            }
        }
        return Language::Chinese;
    }
    static const std::pair<const char*, Language> table[] = {
        {"en", Language::English},    {"ja", Language::Japanese}, {"pt", Language::Portuguese},
        {"ko", Language::Korean},     {"fr", Language::French},   {"de", Language::German},
        {"es", Language::Spanish},    {"it", Language::Italian},  {"ru", Language::Russian},
        {"ar", Language::Arabic},     {"th", Language::Thai},     {"vi", Language::Vietnamese},
        {"id", Language::Indonesian}, {"tr", Language::Turkish},
    };
    for (const auto& [code, language] : table) {
        if (lang == code) return language;
    }
    return Language::Unknown;
}

const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

std::string Application::Version() {
    std::lock_guard lock(State().mutex);
    return State().version;
}

void Application::SetVersion(std::string version) {
    std::lock_guard lock(State().mutex);
    State().version = std::move(version);
}

std::string Application::Identifier() {
    std::lock_guard lock(State().mutex);
    return State().identifier;
}

// Also discards an id given through SetDeviceUniqueIdentifier, so that one has to be set after the
// identifier.
void Application::SetIdentifier(std::string identifier) {
    std::lock_guard lock(State().mutex);
    State().identifier = std::move(identifier);
    State().deviceId.reset();  // the device id is per application
}

// Creates the directory on the first call after the path was chosen. The flag is set before the
// attempt, so a failure is logged once and the path is returned all the same.
std::string Application::PersistentDataPath() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.dataPath) s.dataPath = DefaultDataPath();
    if (!s.dataPathChecked) {
        s.dataPathChecked = true;
        std::error_code ec;
        fs::create_directories(*s.dataPath, ec);
        if (ec) {
            Log::Error("Application: cannot create the data directory " + *s.dataPath + ": " +
                       ec.message());
        }
    }
    return *s.dataPath;
}

// Only records the path; the next PersistentDataPath call creates the directory. A device id that
// is already cached stays as it is.
void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(State().mutex);
    State().dataPath = std::move(path);
    State().dataPathChecked = false;
}

// Read once, so later changes to the environment are not seen.
Language Application::SystemLanguage() {
    std::lock_guard lock(State().mutex);
    if (!State().language) State().language = ReadSystemLanguage();
    return *State().language;
}

void Application::SetSystemLanguage(Language language) {
    std::lock_guard lock(State().mutex);
    State().language = language;
}

bool Application::IsChinese(Language language) {
    return language == Language::Chinese || language == Language::ChineseSimplified ||
           language == Language::ChineseTraditional;
}

NetworkReachability Application::InternetReachability() {
    {
        std::lock_guard lock(State().mutex);
        if (State().reachability) return *State().reachability;
    }
    // Reached with the lock released, so reading the interface files does not hold up other
    // callers. The result is not cached because links come and go.
    return ReadReachability();
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    std::lock_guard lock(State().mutex);
    State().reachability = reachability;
}

void Application::ClearInternetReachabilityOverride() {
    std::lock_guard lock(State().mutex);
    State().reachability.reset();
}

std::string Application::DeviceModel() {
    std::lock_guard lock(State().mutex);
    if (!State().deviceModel) State().deviceModel = ReadDeviceModel();
    return *State().deviceModel;
}

void Application::SetDeviceModel(std::string model) {
    std::lock_guard lock(State().mutex);
    State().deviceModel = std::move(model);
}

std::string Application::OperatingSystem() {
    std::lock_guard lock(State().mutex);
    if (!State().operatingSystem) State().operatingSystem = ReadOperatingSystem();
    return *State().operatingSystem;
}

void Application::SetOperatingSystem(std::string os) {
    std::lock_guard lock(State().mutex);
    State().operatingSystem = std::move(os);
}

std::string Application::DeviceUniqueIdentifier() {
    // Comes before the lock because PersistentDataPath takes the same mutex and would deadlock
    // below. It also makes sure that creating the directory was tried before an id is stored in
    // it.
    std::string dataDir = PersistentDataPath();
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.deviceId) s.deviceId = ReadDeviceId(s.identifier, dataDir, s.machineIdPath);
    return *s.deviceId;
}

void Application::SetDeviceUniqueIdentifier(std::string id) {
    std::lock_guard lock(State().mutex);
    State().deviceId = std::move(id);
}

// Drops the cached id so that the next request derives it from the new file.
void Application::SetMachineIdPath(std::string path) {
    std::lock_guard lock(State().mutex);
    State().machineIdPath = std::move(path);
    State().deviceId.reset();
}

int Application::AddFocusListener(std::function<void(bool)> listener) {
    std::lock_guard lock(State().mutex);
    int id = State().nextFocusId++;
    State().focusListeners.emplace_back(id, std::move(listener));
    return id;
}

void Application::RemoveFocusListener(int id) {
    std::lock_guard lock(State().mutex);
    std::erase_if(State().focusListeners, [id](const auto& e) { return e.first == id; });
}

// Listeners are called even if the state did not change. One that is removed while this runs is
// still called this time, as it is already in the snapshot.
void Application::NotifyFocus(bool focused) {
    std::vector<std::function<void(bool)>> snapshot;
    {
        std::lock_guard lock(State().mutex);
        State().focused = focused;
        for (auto& entry : State().focusListeners) snapshot.push_back(entry.second);
    }
    // Outside the lock: a listener may add or remove listeners.
    for (auto& listener : snapshot) {
        // Calling an empty std::function would throw.
        if (listener) listener(focused);
    }
}

bool Application::IsFocused() {
    std::lock_guard lock(State().mutex);
    return State().focused;
}

// An opener takes precedence over headless mode, and headless mode over the browser. The URL check
// comes before all three, so an opener sees only http and https URLs.
bool Application::OpenURL(const std::string& url) {
    if (!ValidBrowserUrl(url)) {
        Log::Error("Application: refusing to open \"" + url + "\": only http and https URLs");
        return false;
    }
    // Copied out under the lock and called after it is released, so an opener may use Application
    // itself.
    std::function<bool(const std::string&)> opener;
    bool headless = false;
    {
        std::lock_guard lock(State().mutex);
        opener = State().urlOpener;
        headless = State().headless;
    }
    Log::Info("Application: open URL " + url);
    if (opener) return opener(url);
    // Reports success although nothing is opened, so callers go on as they would with a browser.
    if (headless) return true;
    return LaunchBrowser(url);
}

void Application::SetHeadless(bool headless) {
    std::lock_guard lock(State().mutex);
    State().headless = headless;
}

bool Application::IsHeadless() {
    std::lock_guard lock(State().mutex);
    return State().headless;
}

// An empty function removes the opener and brings back the headless or browser path.
void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard lock(State().mutex);
    State().urlOpener = std::move(opener);
}

int Application::TargetFrameRate() {
    std::lock_guard lock(State().mutex);
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int fps) {
    std::lock_guard lock(State().mutex);
    State().targetFrameRate = fps;
}

// Only raises a flag; the code that runs the frames has to poll IsQuitting and stop.
void Application::Quit() {
    std::lock_guard lock(State().mutex);
    State().quitting = true;
}

bool Application::IsQuitting() {
    std::lock_guard lock(State().mutex);
    return State().quitting;
}

// The focus id counter is left running, so an id from before the reset cannot remove a listener
// added after it.
void Application::ResetForTests() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.version = "1.0.0";
    s.identifier = "com.morvikgames.idiom";
    s.dataPath.reset();
    s.dataPathChecked = false;
    s.language.reset();
    s.reachability.reset();
    s.deviceModel.reset();
    s.operatingSystem.reset();
    s.deviceId.reset();
    s.machineIdPath = "/etc/machine-id";
    s.focusListeners.clear();
    s.focused = true;
    s.headless = false;
    s.urlOpener = nullptr;
    s.targetFrameRate = -1;
    s.quitting = false;
}

}  // namespace engine
