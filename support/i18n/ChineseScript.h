#pragma once
// The script the player reads Chinese in: simplified (the default) or traditional,
// chosen in the settings popup and kept under the settings key "traditional_enabled"
// (1: traditional). Every place that shows an idiom or a text asks here.
//
// Idioms show the traditional form the idiom table gives for them (exact, from the
// dictionary); an idiom without one, and every other text, converts through OpenCC
// (configuration kDefaultConfig: traditional characters in the Taiwan standard forms
// the dictionary's own column uses, without swapping words for regional vocabulary).
// While traditional is chosen, every engine::Text is converted for display unless it
// sets filterDisplay = false (labels that show an exact idiom form). When the
// configuration cannot be opened, that is logged once and everything stays simplified.
// Main thread.
#include <functional>
#include <string>
#include <string_view>

namespace MorvikGames::i18n {

class ChineseScript {
public:
    static constexpr const char* kSettingKey = "traditional_enabled";
    static constexpr const char* kDefaultConfig = "s2tw.json";

    // Unsubscribes when it goes (or on Reset). Move-only.
    class Subscription {
    public:
        Subscription() = default;
        explicit Subscription(int id) : id_(id) {}
        Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset();

    private:
        int id_ = 0;
    };

    // Applies the stored choice (start-up, once the settings store is open). A stored
    // value other than 0 or 1 is logged and read as simplified.
    static void Load();
    // Stores the player's choice and applies it. Returns whether traditional is shown
    // now (false when it was chosen but the configuration cannot be opened).
    static bool SetTraditional(bool traditional);
    // The stored choice.
    static bool Chosen();
    // Whether traditional characters are shown.
    static bool Traditional();

    // The idiom (or one character of it) as shown: `traditional` when traditional is
    // shown and it is given, else `simplified` converted when traditional is shown,
    // else `simplified`.
    static std::string Idiom(std::string_view simplified, std::string_view traditional);
    // Any other text as shown.
    static std::string Text(std::string_view simplified);

    // Runs `changed` after every switch between the scripts, until the subscription
    // goes. Redraw idiom labels there; other labels follow by themselves.
    [[nodiscard]] static Subscription OnChanged(std::function<void()> changed);

    // The OpenCC configuration to use from now on (a platform that ships it elsewhere,
    // tests). Takes effect at the next switch to traditional.
    static void SetConfig(std::string config);
    // Back to simplified with the default configuration, no subscribers (tests).
    static void Reset();
};

}  // namespace MorvikGames::i18n
