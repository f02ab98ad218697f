#pragma once
// Simplified-to-traditional conversion through the OpenCC library, with a cache: a
// text is converted once, later asks are a look-up. Opened from an OpenCC
// configuration file (a bare name such as "s2tw.json" is looked for in the library's
// data folder). Main thread.
#include <string>
#include <string_view>
#include <unordered_map>

namespace MorvikGames::i18n {

class OpenCcConverter {
public:
    // The cache is emptied when it holds this many texts (texts with changing numbers
    // in them would otherwise let it grow for the whole run).
    static constexpr size_t kCacheLimit = 8192;

    OpenCcConverter() = default;
    ~OpenCcConverter();
    OpenCcConverter(const OpenCcConverter&) = delete;
    OpenCcConverter& operator=(const OpenCcConverter&) = delete;

    // Opens `config`, closing any earlier one. False when the library cannot open it;
    // error() then says why.
    bool Open(const std::string& config);
    bool IsOpen() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // `text` in traditional characters; unchanged when not open, when the library
    // fails on it, or when it holds no character beyond ASCII. The reference holds
    // until the next Convert.
    const std::string& Convert(const std::string& text);

private:
    void Close();
    void* handle_ = nullptr;
    std::string error_;
    std::unordered_map<std::string, std::string> cache_;
};

}  // namespace MorvikGames::i18n
