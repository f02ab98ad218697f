/*
 * Builds a caption and a line of buttons under a settings panel, then keeps the button of the
 * stored text size highlighted. Build creates the objects and fills options in the order of
 * kSizes, and that shared index is what ties a button to its size in the other methods. Start
 * attaches the press listeners. A press goes through Choose, which writes the setting, and
 * ShowStored, which reads it back and restyles the buttons.
 */
#include "fx/TextSizeRow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Offsets from the row's centre, on the 1080 x 1920 reference canvas.
struct RowLayout {
    // With centred boxes the label covers y 30 to 140 and the buttons -135 to -5, so both stay
    // within kHeight (150 either way) without touching. Changing one of these numbers means
    // checking the others.
    static constexpr engine::Vector2 labelPos{0, 85};
    static constexpr engine::Vector2 labelSize{600, 110};
    static constexpr float labelFontSize = 60;
    static constexpr uint32_t labelColour = 0x7A1C12;
    static constexpr const char* label = "字号";
    static constexpr float optionY = -70;
    static constexpr float optionSpacing = 240;
    static constexpr engine::Vector2 optionSize{220, 130};  // touch target >= 120
    static constexpr float optionFontSize = 46;  // at the standard size; scaled per option
    static constexpr const char* chosenArt = "Art/Button_Red";
    static constexpr const char* otherArt = "Art/Button_Gold";
    static constexpr uint32_t chosenCaption = 0xFFF4D6;
    static constexpr uint32_t otherCaption = 0x3A2410;
};

using L = RowLayout;

engine::GameObject* Node(engine::World& world, const std::string& name, engine::GameObject* parent,
                         engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* go = world.CreateGameObject(name, parent);
    go->transform().localPosition = {pos.x, pos.y, 0};
    go->transform().sizeDelta = size;
    return go;
}

engine::Text* AddText(engine::GameObject* go, std::string_view text, float size) {
    engine::Text* label = go->AddComponent<engine::Text>();
    label->SetText(std::string(text));
    label->fontSize = size;
    label->wrap = false;
    return label;
}

}  // namespace

TextSizeRow* TextSizeRow::Build(engine::World& world, engine::GameObject* panel, float y) {
    engine::GameObject* root =
        Node(world, "TextSizeRow", panel, {0, y}, {panel->transform().sizeDelta.x, kHeight});
    auto* row = root->AddComponent<TextSizeRow>();
    AddText(Node(world, "TextSizeLabel", root, L::labelPos, L::labelSize), L::label,
            L::labelFontSize)
        ->color = engine::Color::FromRgb(L::labelColour);
    // Centres the buttons on the row: three sizes give -240 * 2 / 2 = -240, so the centres fall at
    // -240, 0 and 240, with 20 units between buttons 220 wide.
    const float first = -L::optionSpacing * static_cast<float>(TextSize::kSizes.size() - 1) / 2;
    for (size_t k = 0; k < TextSize::kSizes.size(); ++k) {
        const TextSize::Size size = TextSize::kSizes[k];
        engine::GameObject* go =
            Node(world, "TextSize_" + std::string(TextSize::KeyValue(size)), root,
                 {first + L::optionSpacing * static_cast<float>(k), L::optionY}, L::optionSize);
        Option& option = row->options[k];
        option.face = go->AddComponent<engine::Image>();
        option.face->type = engine::Image::Type::Sliced;
        option.button = go->AddComponent<engine::Button>();
        option.caption =
            AddText(Node(world, "Text", go, {0, 4}, L::optionSize), TextSize::Caption(size),
                    L::optionFontSize * TextSize::ScaleOf(size));
    }
    // Styles the buttons at once, so the row is already right before Start runs.
    row->ShowStored();
    return row;
}

void TextSizeRow::Start() {
    // The listeners hold a Ref instead of a bare this, so a press that arrives after the row is
    // gone does nothing.
    engine::Ref<TextSizeRow> self = this;
    for (size_t k = 0; k < options.size(); ++k) {
        if (!options[k].button) continue;
        const TextSize::Size size = TextSize::kSizes[k];
        options[k].button->onClick.AddListener([self, size] {
            if (TextSizeRow* row = self.Get()) row->Choose(size);
        });
    }
    ShowStored();
}

void TextSizeRow::Choose(TextSize::Size size) {
    TextSize::Set(size);
    ShowStored();
}

void TextSizeRow::ShowStored() {
    // Lighting follows the stored value, not the last press, so calling this repeatedly is
    // harmless and exactly the matching entry is lit.
    const TextSize::Size stored = TextSize::Current();
    for (size_t k = 0; k < options.size(); ++k) {
        const bool chosen = TextSize::kSizes[k] == stored;
        Option& option = options[k];
        if (option.face) option.face->SetSprite(chosen ? L::chosenArt : L::otherArt);
        if (option.caption) {
            option.caption->color =
                engine::Color::FromRgb(chosen ? L::chosenCaption : L::otherCaption);
            option.caption->fontStyle =
                chosen ? engine::FontStyle::Bold : engine::FontStyle::Normal;
        }
    }
}
