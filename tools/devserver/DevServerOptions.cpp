/*
 * Reads the argument list from left to right into an options record, then fills whatever folder
 * and document path is still empty from the environment and the file system. Parse drives the
 * work, and the two default finders run only after the whole list was accepted. An empty string
 * means "not given" throughout, which is why the loop refuses empty values. No folder or file is
 * created here.
 */
#include "tools/devserver/DevServerOptions.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace devserver {

namespace fs = std::filesystem;

namespace {

const fs::path kDocInTree = fs::path("content") / "devserver" / "GameConfig.json";

}  // namespace

const char* DevServerOptions::Usage() {
    return "usage: devserver [--help] [--data DIR] [--port N] [--doc FILE] [--log FILE]\n"
           "  Local stand-in for the game's configuration endpoint, report collectors,\n"
           "  red-envelope server and game server, over HTTPS on 127.0.0.1.\n"
           "  --data DIR   database, local CA and certificates\n"
           "               (default: ${XDG_DATA_HOME:-~/.local/share}/idiom-devserver)\n"
           "  --port N     port on 127.0.0.1 (default 8443, the packed address; 0 picks a free "
           "one)\n"
           "  --doc FILE   configuration document to serve\n"
           "               (default: content/devserver/GameConfig.json of the source tree)\n"
           "  --log FILE   append the log to FILE instead of standard error\n"
           "  --help       this text\n"
           "Stops cleanly on SIGINT or SIGTERM. Status page: https://127.0.0.1:PORT/\n";
}

// An XDG_DATA_HOME that is unset, empty or relative is passed over, since a relative one would
// make the data folder depend on where the program was started.
std::string DevServerOptions::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "idiom-devserver").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return (fs::path(home) / ".local" / "share" / "idiom-devserver").string();
    // With no HOME either, the data lands in the temporary folder, where the system may clear it
    // between runs.
    return (fs::temp_directory_path() / "idiom-devserver").string();
}

std::string DevServerOptions::DefaultDocPath(const std::string& programPath) {
    std::error_code ec;
    std::vector<fs::path> candidates;
    if (!programPath.empty()) {
        // Started as "build/devserver" from /src, this gives /src/build, so the first candidate
        // lies under /src and the second under /src/build.
        const fs::path dir = fs::absolute(programPath, ec).parent_path();
        candidates.push_back(dir.parent_path() / kDocInTree);  // build/devserver -> content/
        candidates.push_back(dir / kDocInTree);
    }
    // Added unconditionally, so the list has an entry even with an empty program path and back()
    // below is valid.
    candidates.push_back(fs::current_path(ec) / kDocInTree);
    // The first regular file wins. Errors go into ec, so a folder that cannot be read counts as a
    // miss and the search moves on.
    for (const fs::path& c : candidates)
        if (fs::is_regular_file(c, ec)) return c.lexically_normal().string();
    // When nothing was found the caller still gets a path, one that names no regular file, instead
    // of an error.
    return candidates.back().string();
}

std::optional<DevServerOptions> DevServerOptions::Parse(const std::vector<std::string>& args,
                                                        const std::string& programPath,
                                                        std::ostream& err) {
    DevServerOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            // Parsing goes on after the help flag, so a bad argument behind it still makes the
            // whole call fail.
            o.help = true;
            continue;
        }
        if (name != "--data" && name != "--port" && name != "--doc" && name != "--log") {
            err << "devserver: unknown argument \"" << name << "\"\n" << Usage();
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            err << "devserver: " << name << " needs a value\n" << Usage();
            return std::nullopt;
        }
        // Steps past the value so the loop does not read it as a flag. A flag given twice keeps
        // its last value.
        const std::string& value = args[++i];
        if (name == "--port") {
            int port = -1;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            // from_chars stops at the first character it cannot use, so "80x" is caught by the end
            // check, "70000" by the range, and a number too large for int by ec.
            if (ec != std::errc() || end != value.data() + value.size() || port < 0 ||
                port > 65535) {
                err << "devserver: --port needs a number from 0 to 65535, not \"" << value
                    << "\"\n";
                return std::nullopt;
            }
            o.port = port;
        } else if (name == "--data") {
            o.dataDir = value;
        } else if (name == "--doc") {
            o.docPath = value;
        } else {
            o.logPath = value;
        }
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    if (o.docPath.empty()) o.docPath = DefaultDocPath(programPath);
    return o;
}

}  // namespace devserver
