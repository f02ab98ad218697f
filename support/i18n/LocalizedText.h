#pragma once
// A scene label that looks its text up in the localization table each time it is
// enabled: "XXX" in the text is replaced by `XXX` when set, and `capitalized` upper-cases
// it; `randomColor` tints it with a random point between the two colours of `colorRange`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace morvik {

class LocalizedText : public engine::Component {
public:
    std::string textID;
    std::string XXX;
    bool capitalized = false;
    bool randomColor = false;
    engine::Color colorRange[2] = {engine::Color::White(), engine::Color::White()};

    void OnEnable() override;
};

}  // namespace morvik
