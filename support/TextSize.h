#pragma once
// The player's text size for the windows' body texts (explanations, the level-end
// idioms, the titles list, tips): standard, large or extra large. Kept in the settings
// store under "text_size" as "standard", "large" or "extra_large"; missing reads as
// standard. A stored value the game does not know reads as standard with a warning
// line, and is left in the store until the player picks a size.
#include <array>
#include <string>
#include <string_view>

namespace TextSize {

enum class Size { Standard = 0, Large = 1, ExtraLarge = 2 };

inline constexpr const char* kKey = "text_size";
inline constexpr std::array<Size, 3> kSizes = {Size::Standard, Size::Large, Size::ExtraLarge};

// The stored value of a size ("standard", "large", "extra_large").
std::string_view KeyValue(Size size);
// The size's caption in the settings popup ("标准", "大", "特大").
std::string_view Caption(Size size);
// How much body texts grow at that size: 1, 1.15, 1.3.
float ScaleOf(Size size);

// The stored size.
Size Current();
// The scale of the stored size.
float Scale();
// Stores the player's choice.
void Set(Size size);

}  // namespace TextSize
