/*
 * Turns the argument list into a CommandLine value, or into an error message and no value. Parse
 * walks the list once; small local helpers fetch and check an option's value, and the number and
 * size parsers accept a text only when all of it fits. The first mistake ends the walk, so a
 * partly filled result never reaches the caller. When an option is repeated, the later value
 * replaces the earlier one.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace {

// Succeeds only when the number uses up the whole text: "12" passes, while "12px", " 12", "+12"
// and values too large for T fail. After a failure `out` may still have changed, since "12px"
// stores 12 before the leftover is noticed.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x of either case, so "540x960" gives 540 and 960, while "540x960x2" fails
// because "960x2" is not a number. The sides can be written even when the result is false; the
// caller then drops the whole record.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    return w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}

}  // namespace

std::string CommandLine::Usage() {
    // Written by hand apart from the parser, so a new option or changed default has to be entered
    // here too.
    return "usage: idiom [--help] [--headless] [--content DIR] [--data DIR] [--seed N]\n"
           "             [--frames N] [--autoplay LEVELS] [--screenshot FILE.png] [--size WxH]\n"
           "             [--log FILE] [--ca-file PEM]\n"
           "\n"
           "  --help              this text\n"
           "  --headless          no window and no audio device (same game)\n"
           "  --content DIR       the packed content tree (default: content/ next to the binary)\n"
           "  --data DIR          where the settings store and every written file go\n"
           "  --seed N            seed of the random source (repeatable runs)\n"
           "  --frames N          run N frames, then take the screenshot or exit\n"
           "  --autoplay LEVELS   play LEVELS levels through taps, print a line per level, exit\n"
           "  --screenshot FILE   render offscreen and write a PNG after --frames frames\n"
           "  --size WxH          window / screenshot size in pixels (default 540x960)\n"
           "  --log FILE          append every engine log line to FILE\n"
           "  --ca-file PEM       extra CA bundle for HTTPS (tests, local servers)\n";
}

// Expects the arguments without the program name, which would be refused as an unexpected
// argument. `error` is written only when the result is empty. A help request does not end parsing,
// so a mistake after it still fails.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only names with two dashes are split, and at the first equals sign: "--data=a=b" gives
        // the name "--data" and the value "a=b".
        if (name.rfind("--", 0) == 0) {
            const auto eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        }
        auto flag = [&]() {
            if (inlineValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            return true;
        };
        // Takes the inline value if there is one, otherwise the next argument, advancing the
        // loop's index so that it is not read again as an option. That argument is taken whatever
        // it looks like, so in "--frames -5" the "-5" gets as far as the number check and is
        // refused there.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size()) {
                out = args[++i];
            } else {
                error = "option " + name + " needs a value";
                return false;
            }
            if (out.empty()) {
                error = "option " + name + " needs a non-empty value";
                return false;
            }
            return true;
        };
        // Sets the optional only after the checks pass, so an empty one means that the option was
        // not given.
        auto count = [&](std::optional<int>& out, int minimum) {
            std::string text;
            if (!value(text)) return false;
            int n = 0;
            if (!ParseNumber(text, n) || n < minimum) {
                error = "option " + name + " needs a whole number of at least " +
                        std::to_string(minimum) + ", not \"" + text + "\"";
                return false;
            }
            out = n;
            return true;
        };

        if (name == "--help" || name == "-h") {
            if (!flag()) return std::nullopt;
            cl.help = true;
        } else if (name == "--headless") {
            if (!flag()) return std::nullopt;
            cl.headless = true;
        } else if (name == "--content") {
            if (!value(cl.content)) return std::nullopt;
        } else if (name == "--data") {
            if (!value(cl.data)) return std::nullopt;
        } else if (name == "--seed") {
            std::string text;
            if (!value(text)) return std::nullopt;
            // Being unsigned, the seed refuses a minus sign during parsing; zero is accepted.
            std::uint64_t seed = 0;
            if (!ParseNumber(text, seed)) {
                error = "option --seed needs a non-negative whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            cl.seed = seed;
        } else if (name == "--frames") {
            if (!count(cl.frames, 1)) return std::nullopt;
        } else if (name == "--autoplay") {
            if (!count(cl.autoplay, 1)) return std::nullopt;
        } else if (name == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (name == "--size") {
            std::string text;
            if (!value(text)) return std::nullopt;
            if (!ParseSize(text, cl.width, cl.height)) {
                error = "option --size needs WIDTHxHEIGHT in pixels (16..8192 each), not \"" +
                        text + "\"";
                return std::nullopt;
            }
            // Width and height alone cannot show whether the user chose them, as the given size
            // may equal the default.
            cl.sizeGiven = true;
        } else if (name == "--log") {
            if (!value(cl.log)) return std::nullopt;
        } else if (name == "--ca-file") {
            if (!value(cl.caFile)) return std::nullopt;
        } else if (name.rfind("-", 0) == 0) {
            error = "unknown option " + name;
            return std::nullopt;
        } else {
            error = "unexpected argument \"" + name + "\"";
            return std::nullopt;
        }
    }
    return cl;
}
