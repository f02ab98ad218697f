/*
 * Small text helpers: ASCII capitalisation, positional templates and the current time as text.
 * They keep no state, and the template filler passes malformed input through instead of failing.
 */
#include "config/Utils.h"

#include "engine/core/Time.h"

namespace MorvikGames::BuildTools::Config {

std::string Utils::Capitialize(std::string_view s) {
    std::string out(s);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

std::string Utils::Capitialize(const char* s) {
    return s ? Capitialize(std::string_view(s)) : std::string();
}

// Works in one pass and never rescans inserted text, so braces inside an argument stay literal.
// With args {"cn"}, "{0}/{5}" gives "cn/{5}" and "{{0}}" gives "{0}".
std::string Utils::Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Reads at most four digits, which keeps index below 10000; a longer number misses the
            // closing brace test and is copied as written.
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 4) {
                index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

std::string Utils::NowMillisText() {
    return std::to_string(engine::Time::UnixTimeMillis());
}

}  // namespace MorvikGames::BuildTools::Config
