#pragma once
// The game binary's command line:
//   idiom [--help] [--headless] [--content DIR] [--data DIR] [--seed N] [--frames N]
//         [--autoplay LEVELS] [--screenshot FILE.png] [--size WxH] [--log FILE]
//         [--ca-file PEM]
// Options take their value as the next argument or after '=' (--seed=7).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::string content;  // empty: next to the binary
    std::string data;     // empty: the user's data directory
    std::optional<std::uint64_t> seed;
    std::optional<int> frames;    // frames to run before the screenshot / exit
    std::optional<int> autoplay;  // levels to play by itself
    std::string screenshot;       // PNG to write
    int width = 540;              // window / offscreen size in pixels
    int height = 960;
    bool sizeGiven = false;
    std::string log;
    std::string caFile;

    // Parses argv[1..]. On a bad or unknown argument returns nothing and sets `error`
    // to a one-line message.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static std::string Usage();
};
