/*
 * Reads picture files just far enough to learn their native size, and shares the resulting sprites
 * through a cache keyed by path. Load checks the cache, then tries the bytes as SVG text and after
 * that as a PNG header; no pixels are decoded here. SVG attributes are found by plain text search
 * within the root tag, without an XML parser.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

// std::less<> lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}

// Value of attribute `name` inside the tag text, or nothing.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // Requiring whitespace before the name keeps "width" from matching inside "stroke-width".
        bool startOk = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' ||
                                   tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
        size_t after = pos + name.size();
        while (after < tag.size() && tag[after] == ' ') ++after;
        if (startOk && after < tag.size() && tag[after] == '=') {
            size_t q = after + 1;
            while (q < tag.size() && tag[q] == ' ') ++q;
            if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // appear inside.
                size_t end = tag.find(tag[q], q + 1);
                if (end == std::string_view::npos) return std::nullopt;
                return std::string(tag.substr(q + 1, end - q - 1));
            }
        }
        pos = after;
    }
    return std::nullopt;
}

std::vector<float> Numbers(const std::string& text) {
    std::vector<float> out;
    std::string s = text;
    // SVG lists may use commas or spaces: "0,0 100,50" yields four numbers. Reading stops at the
    // first piece that is not a number.
    for (char& c : s)
        if (c == ',') c = ' ';
    std::istringstream in(s);
    float v;
    while (in >> v) out.push_back(v);
    return out;
}

// "120", "120px" -> 120; percentages and other units are not sizes we can use.
bool Length(const std::optional<std::string>& text, float& out) {
    if (!text) return false;
    char* end = nullptr;
    float v = std::strtof(text->c_str(), &end);
    if (end == text->c_str()) return false;
    std::string unit(end);
    if (!unit.empty() && unit != "px") return false;
    out = v;
    // A zero or negative length counts as absent, which sends ParseSvgSize to the viewBox.
    return v > 0;
}

bool PngSize(const std::vector<unsigned char>& b, Vector2& size) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The first 24 bytes hold the signature and the header's width and height, stored big-endian
    // at offsets 16 and 20.
    if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return false;
    auto be32 = [&](size_t i) {
        return (uint32_t(b[i]) << 24) | (uint32_t(b[i + 1]) << 16) | (uint32_t(b[i + 2]) << 8) |
               b[i + 3];
    };
    size = {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
    return size.x > 0 && size.y > 0;
}

}  // namespace

// On failure size and border are left untouched, so Load can go on to try PngSize with the same
// variables.
bool ParseSvgSize(std::string_view svg, Vector2& size, SpriteBorder& border) {
    size_t start = svg.find("<svg");
    if (start == std::string_view::npos) return false;
    size_t end = svg.find('>', start);
    if (end == std::string_view::npos) return false;
    std::string_view tag = svg.substr(start, end - start);
    float w = 0, h = 0;
    bool hasW = Length(Attribute(tag, "width"), w);
    bool hasH = Length(Attribute(tag, "height"), h);
    // The viewBox fills in just the missing side: width="200" with viewBox "0 0 100 50" gives 200
    // x 50.
    if (!hasW || !hasH) {
        auto box = Attribute(tag, "viewBox");
        if (!box) return false;
        auto n = Numbers(*box);
        if (n.size() != 4 || n[2] <= 0 || n[3] <= 0) return false;
        if (!hasW) w = n[2];
        if (!hasH) h = n[3];
    }
    size = {w, h};
    border = {};
    // One number applies to all four edges; a count other than one or four leaves the border
    // empty.
    if (auto b = Attribute(tag, "data-border")) {
        auto n = Numbers(*b);
        if (n.size() == 4)
            border = {n[0], n[1], n[2], n[3]};
        else if (n.size() == 1)
            border = {n[0], n[0], n[0], n[0]};
    }
    return true;
}

Sprite::Sprite(std::string resourcePath, Vector2 nativeSize, SpriteBorder border)
    : path_(std::move(resourcePath)), nativeSize_(nativeSize), border_(border) {}

std::string Sprite::name() const {
    auto slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    auto bytes = Resources::LoadBytes(resourcePath);
    if (!bytes) {
        Log::Warning("Sprite: \"" + std::string(resourcePath) + "\" not found");
    } else {
        Vector2 size;
        SpriteBorder border;
        std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (ParseSvgSize(text, size, border) || PngSize(*bytes, size))
            sprite = std::make_shared<Sprite>(std::string(resourcePath), size, border);
        else
            Log::Warning("Sprite: cannot read the size of \"" + std::string(resourcePath) + "\"");
    }
    // A failed load is cached as null too, so a missing file is looked up and warned about once
    // until ClearCache.
    cache.emplace(std::string(resourcePath), sprite);
    return sprite;
}

void Sprite::ClearCache() {
    Cache().clear();
}

}  // namespace engine
