/*
 * Switches the whole program between the two scripts through one shared state. Load and
 * SetTraditional both end in Apply, which gets a converter if needed, installs or removes the
 * display filter and then tells the subscribers. Idiom and Text read the same state, so what they
 * return agrees with the filter.
 */
#include "support/i18n/ChineseScript.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Text.h"
#include "support/i18n/OpenCcConverter.h"

namespace MorvikGames::i18n {

namespace {

struct State {
    // What is shown, not what is stored: it stays false when traditional was chosen but no
    // converter could be opened.
    bool traditional = false;
    std::string config = ChineseScript::kDefaultConfig;
    // Opened at the first switch to traditional; null until then or after a failure.
    std::unique_ptr<OpenCcConverter> converter;
    std::string failedConfig;  // logged already, not tried again
    engine::Callbacks<> changed;
};

State& S() {
    static State state;
    return state;
}

OpenCcConverter* Converter() {
    State& s = S();
    if (s.converter) return s.converter.get();
    // SetConfig and Reset clear this mark; until then a failed configuration is neither opened nor
    // logged again.
    if (s.failedConfig == s.config) return nullptr;
    // Opened in a local and moved into the state on success, so a converter held there is one that
    // opened.
    auto converter = std::make_unique<OpenCcConverter>();
    if (!converter->Open(s.config)) {
        engine::Log::Error("Traditional characters are not available: the OpenCC configuration \"" +
                           s.config + "\" cannot be opened (" + converter->error() +
                           "); texts stay in simplified characters");
        s.failedConfig = s.config;
        return nullptr;
    }
    s.converter = std::move(converter);
    return s.converter.get();
}

void Apply(bool traditional) {
    State& s = S();
    OpenCcConverter* converter = traditional ? Converter() : nullptr;
    const bool shown = converter != nullptr;
    // Compares what can be shown, not what was asked for. If traditional is asked for while
    // simplified is shown and opening fails, both sides are false and subscribers hear nothing.
    if (shown == s.traditional) return;
    s.traditional = shown;
    if (shown) {
        // The filter keeps a raw pointer, so it must be removed before the converter is destroyed.
        // The explicit return type copies the text, because Convert returns a reference that may
        // point into its cache.
        engine::Text::SetDisplayFilter([converter](const std::string& text) -> std::string {
            return converter->Convert(text);
        });
    } else {
        engine::Text::SetDisplayFilter(nullptr);
    }
    // Last, so that a subscriber calling Idiom or Text already gets the new script.
    s.changed.Invoke();
}

}  // namespace

ChineseScript::Subscription& ChineseScript::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Drops the listener held so far; overwriting its id would leave it registered with
        // nothing to remove it.
        Reset();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void ChineseScript::Subscription::Reset() {
    // Id 0 means no subscription, which is how a moved-from object avoids removing the listener it
    // gave away.
    if (id_) S().changed.RemoveListener(id_);
    id_ = 0;
}

void ChineseScript::Load() {
    const int stored = engine::Settings::GetInt(kSettingKey, 0);
    if (stored != 0 && stored != 1) {
        engine::Log::Warning("Setting \"" + std::string(kSettingKey) + "\" holds " +
                             std::to_string(stored) +
                             ", not 0 or 1; showing simplified characters");
    }
    Apply(stored == 1);
}

bool ChineseScript::SetTraditional(bool traditional) {
    // Stored before it is applied, so the choice is kept even if the converter cannot be opened;
    // Chosen is then true while Traditional is false.
    engine::Settings::SetInt(kSettingKey, traditional ? 1 : 0);
    Apply(traditional);
    return S().traditional;
}

bool ChineseScript::Chosen() {
    return engine::Settings::GetInt(kSettingKey, 0) == 1;
}

bool ChineseScript::Traditional() {
    return S().traditional;
}

std::string ChineseScript::Idiom(std::string_view simplified, std::string_view traditional) {
    if (!S().traditional) return std::string(simplified);
    if (!traditional.empty()) return std::string(traditional);
    return Text(simplified);
}

std::string ChineseScript::Text(std::string_view simplified) {
    State& s = S();
    if (!s.traditional || !s.converter) return std::string(simplified);
    return s.converter->Convert(std::string(simplified));
}

ChineseScript::Subscription ChineseScript::OnChanged(std::function<void()> changed) {
    return Subscription(S().changed.AddListener(std::move(changed)));
}

void ChineseScript::SetConfig(std::string config) {
    State& s = S();
    if (config == s.config) return;
    s.config = std::move(config);
    // Lets a configuration that failed earlier be tried again when it is set back later.
    s.failedConfig.clear();
    // The open converter stays in use while traditional is shown; the next switch
    // to traditional opens the new configuration.
    if (!s.traditional) s.converter.reset();
}

void ChineseScript::Reset() {
    State& s = S();
    // Listeners go first, so the switch back to simplified is not announced. Apply then removes
    // the filter before the converter it points to is destroyed.
    s.changed.RemoveAllListeners();
    Apply(false);
    s.config = kDefaultConfig;
    s.converter.reset();
    s.failedConfig.clear();
}

}  // namespace MorvikGames::i18n
