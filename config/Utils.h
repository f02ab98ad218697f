#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace MorvikGames::BuildTools::Config {

class Utils {
public:
    // `s` with its first character upper-cased (ASCII letters; other bytes unchanged).
    // An empty or null `s` gives "".
    static std::string Capitialize(std::string_view s);
    static std::string Capitialize(const char* s);

    // Positional template: "{N}" (N a whole number below args.size()) is replaced by
    // args[N]; "{{" and "}}" stand for single braces; any other text, unknown
    // placeholders included, is kept as written.
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args);

    // Milliseconds since 1970-01-01 UTC, as decimal text.
    static std::string NowMillisText();
};

}  // namespace MorvikGames::BuildTools::Config
