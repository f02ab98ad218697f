#pragma once
// The devserver's command line.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace devserver {

struct DevServerOptions {
    static constexpr int kDefaultPort = 8443;  // the address the packed build configuration names

    std::string dataDir;  // database, CA and certificates
    int port = kDefaultPort;
    std::string docPath;  // the configuration document served to the game
    std::string logPath;  // empty: standard error
    bool help = false;

    static const char* Usage();
    // Parses `args` (without the program name). Prints the reason to `err` and returns
    // nothing for an unknown flag or a bad value. `programPath` locates the default
    // document next to the build folder.
    static std::optional<DevServerOptions> Parse(const std::vector<std::string>& args,
                                                 const std::string& programPath, std::ostream& err);
    // ${XDG_DATA_HOME:-~/.local/share}/idiom-devserver
    static std::string DefaultDataDir();
    // content/devserver/GameConfig.json of the source tree the binary was built from,
    // found from the binary's folder or the current folder.
    static std::string DefaultDocPath(const std::string& programPath);
};

}  // namespace devserver
