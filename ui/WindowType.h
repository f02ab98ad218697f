#pragma once
// The kinds of popup window. The member name is also the window's template name:
// "Prefabs/UI/Window/" + WindowTypeName(type).
#include <string>

enum class WindowType {
    WheelWindow = 0,
    GameEndWindow = 1,
    BuyLivesWindow = 2,
    BuyPropsWindow = 3,
    UpgradeWindow = 4,
    FameWindow = 5,
    ExplainWindow = 6,
    CongratulationsWindow = 7,
    AdBubbleWindow = 8,
    RankWindow = 9,
    NotebookWindow = 10,
};

// The member name ("GameEndWindow"); the number as text for a value outside the enum.
std::string WindowTypeName(WindowType type);
