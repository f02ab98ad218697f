/*
 * Assembles UI pieces in code from a few small builders. Node creates a placed object, Image and
 * Label add a component to such a node, and the buttons, bars, logo, window frame and character
 * are composed from those. Positions are local to the parent, so a composed piece moves as a whole
 * with its root. Each builder returns the component or object through which the caller fills,
 * connects or animates the piece.
 */
#include "ui/windows/Widgets.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace widgets {

namespace {
constexpr engine::Vector2 kScreen{1080, 1920};

// Where the logo art draws its tiles, in its own 800 x 420 units from its centre.
struct LogoArt {
    static constexpr engine::Vector2 Size{800, 420};
    static constexpr float TileX[4] = {-230, -90, 90, 230};
    static constexpr float TileSide = 120;
    static constexpr float FontScale = 0.78f;  // of the tile side
};
}  // namespace

engine::GameObject* Node(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                         engine::Vector2 size) {
    // A child is created in its parent's world. Without a parent there must be a current world,
    // since the pointer is dereferenced here.
    engine::World& world = parent ? parent->world() : *engine::World::Current();
    engine::GameObject* go = world.CreateGameObject(std::move(name), parent);
    go->transform().localPosition = pos;
    go->transform().sizeDelta = size;
    return go;
}

engine::Image* Image(engine::GameObject* parent, std::string name, std::string_view sprite,
                     engine::Vector2 pos, engine::Vector2 size, engine::Color tint) {
    auto* image = Node(parent, std::move(name), pos, size)->AddComponent<engine::Image>();
    // An empty name leaves the image without a sprite, as the window backdrop does to get a plain
    // tinted box.
    if (!sprite.empty()) image->SetSprite(sprite);
    // Framed art (panels, bars, buttons) keeps its edges at their drawn size however
    // large the box; other art keeps its proportions inside the box.
    if (image->sprite && !image->sprite->border().Empty())
        image->type = engine::Image::Type::Sliced;
    else
        image->preserveAspect = true;
    image->color = tint;
    // Pictures ignore presses by default, so decoration laid over a control does not take its
    // input. Builders that need presses switch this on again afterwards.
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(engine::GameObject* parent, std::string name, std::string text,
                    engine::Vector2 pos, engine::Vector2 size, float fontSize, engine::Color color,
                    engine::TextAnchor alignment) {
    auto* label = Node(parent, std::move(name), pos, size)->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    return label;
}

engine::Button* Button(engine::GameObject* parent, std::string name, std::string_view sprite,
                       engine::Vector2 pos, engine::Vector2 size, std::string caption,
                       float fontSize, engine::Color captionColor) {
    engine::Image* face = Image(parent, std::move(name), sprite, pos, size);
    // The face is what receives the press, so the Button component goes on the same object.
    face->raycastTarget = true;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    // Icon buttons pass no caption and get no text child. A caption is given the whole face as its
    // box, so its alignment works against the button's edges.
    if (!caption.empty()) {
        auto* text = Label(face->gameObject(), "Text", std::move(caption), {0, 0}, size, fontSize,
                           captionColor);
        text->fontStyle = engine::FontStyle::Bold;
    }
    return button;
}

engine::Toggle* Checkbox(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                         float size) {
    engine::Image* box = Image(parent, std::move(name), "Art/Checkbox_Off", pos, {size, size});
    box->raycastTarget = true;
    engine::Image* mark =
        Image(box->gameObject(), "Checkmark", "Art/Checkbox_On", {0, 0}, {size, size});
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    // The toggle shows and hides this object, while the box beneath it stays visible in both
    // states and keeps taking presses.
    toggle->graphic = mark->gameObject();
    toggle->SetIsOnWithoutNotify(false);
    // Hidden explicitly, so the mark starts in line with the off state even if setting an
    // unchanged value does nothing.
    mark->gameObject()->SetActive(false);
    return toggle;
}

engine::GameObject* Bar(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                        engine::Vector2 size) {
    engine::Image* back = Image(parent, std::move(name), "Art/Progress_Back", pos, size);
    // Leaves a margin of 8 units on each side. A 416 x 46 bar gets a 400 x 30 fill whose left edge
    // is at x = -200.
    engine::Vector2 inner{size.x - 16, size.y - 16};
    engine::Image* fill =
        Image(back->gameObject(), "Fill", "Art/Progress_Fill", {-inner.x / 2, 0}, inner);
    // With the pivot on the left edge, scaling x grows the fill to the right from a fixed start; a
    // centred pivot would grow it both ways. The bar starts empty, and setting localScale.x on the
    // returned object to 0.25 fills a quarter of it.
    fill->transform().pivot = {0, 0.5f};
    fill->transform().localScale.x = 0;
    return fill->gameObject();
}

engine::Image* Logo(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                    float width) {
    // One factor scales the art, the tile positions and the font together, so the characters stay
    // on their tiles at any width. At width 400 it is 0.5: tiles are 60 wide, the outer ones sit
    // at x = -115 and 115, and the font size is 46.8.
    const float k = width / LogoArt::Size.x;
    engine::Image* logo =
        Image(parent, std::move(name), "Art/Logo", pos, {width, LogoArt::Size.y * k});
    static constexpr const char* kTitle[4] = {"成", "语", "填", "字"};
    const float side = LogoArt::TileSide * k;
    for (int i = 0; i < 4; ++i) {
        engine::Text* c = Label(logo->gameObject(), "Char_" + std::to_string(i), kTitle[i],
                                {LogoArt::TileX[i] * k, 0}, {side, side}, side * LogoArt::FontScale,
                                Palette::Red);
        c->fontStyle = engine::FontStyle::Bold;
    }
    return logo;
}

WindowFrame MakeWindowFrame(engine::GameObject* parent, std::string name, engine::Vector2 panelSize,
                            std::string title) {
    WindowFrame f;
    f.root = Node(parent, std::move(name), {0, 0}, kScreen);
    f.group = f.root->AddComponent<engine::CanvasGroup>();
    // The backdrop takes every press outside the panel, so nothing behind the window
    // reacts while it is open.
    engine::Image* backdrop =
        Image(f.root, "Backdrop", "", {0, 0}, {kScreen.x * 2, kScreen.y * 2}, Palette::Dim);
    backdrop->raycastTarget = true;
    backdrop->fillsLetterbox = true;  // dims the whole window, not only the game area
    // The panel and banner hang under Content while the backdrop is its sibling. Moving or scaling
    // Content therefore leaves the backdrop covering the screen.
    f.content = Node(f.root, "Content", {0, 0}, panelSize);
    Image(f.content, "Panel", "Art/Window_Panel", {0, 0}, panelSize);
    engine::Image* banner =
        Image(f.content, "TitleBanner", "Art/Window_Title", {0, panelSize.y / 2 - 20}, {640, 150});
    f.title = Label(banner->gameObject(), "Title", std::move(title), {0, 6}, {600, 120}, 64,
                    Palette::Cream);
    f.title->fontStyle = engine::FontStyle::Bold;
    return f;
}

}  // namespace widgets

namespace widgets {

CounterBar MakeCounterBar(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                          std::string iconName, std::string iconSprite) {
    constexpr engine::Vector2 kSize{400, 110};
    // The icon and the buy button overhang the 400-wide back on purpose of layout: the icon
    // reaches x = -215 and the button 235, against edges at -200 and 200.
    constexpr engine::Vector2 kIconPos{-160, 0};
    constexpr engine::Vector2 kIconSize{110, 110};
    constexpr engine::Vector2 kBuyButtonPos{175, 0};
    constexpr engine::Vector2 kBuyButtonSize{120, 120};
    CounterBar bar;
    bar.back = Image(parent, std::move(name), "Art/Counter_Back", pos, kSize)->gameObject();
    bar.icon = Image(bar.back, std::move(iconName), std::move(iconSprite), kIconPos, kIconSize);
    bar.buyButton = Button(bar.back, "Buy", "Art/Button_Round_Gold", kBuyButtonPos, kBuyButtonSize,
                           "+", 72, Palette::Red);
    return bar;
}

}  // namespace widgets

namespace widgets {

namespace {
// Where the rung art joins: the head's chin sits on the body's collar.
struct CharacterArt {
    // The two boxes overlap so that no gap shows at the neck: the head spans y from 40 to 340 and
    // the body from -350 to 110, which leaves 70 units shared.
    static constexpr engine::Vector2 HeadAnchor{0, 190};
    static constexpr engine::Vector2 BodyAnchor{0, -120};
    static constexpr engine::Vector2 HeadSize{300, 300};
    static constexpr engine::Vector2 BodySize{460, 460};
    static constexpr engine::Vector2 Size{460, 700};
};
}  // namespace

Character MakeCharacter(engine::GameObject* parent, std::string name, engine::Vector2 pos,
                        float scale) {
    Character c;
    c.root = Node(parent, std::move(name), pos, CharacterArt::Size);
    // Scaling the root scales the anchors' offsets too, so head and body stay joined at any scale.
    c.root->transform().localScale = {scale, scale, 1};
    // Each picture sits at the origin of its own anchor. Code that resizes or repositions the
    // picture for another rung then works relative to the joint and leaves the layout offset
    // alone.
    engine::GameObject* bodyAnchor =
        Node(c.root, "BodyAnchor", CharacterArt::BodyAnchor, CharacterArt::BodySize);
    engine::GameObject* headAnchor =
        Node(c.root, "HeadAnchor", CharacterArt::HeadAnchor, CharacterArt::HeadSize);
    // The first rung's look until the ladder shows the player's own.
    c.body = Image(bodyAnchor, "Character_body", "Art/Fame/character_body_0", {0, 0},
                   CharacterArt::BodySize);
    c.head = Image(headAnchor, "Character_head", "Art/Fame/character_head_0", {0, 0},
                   CharacterArt::HeadSize);
    return c;
}

engine::Text* TitlePlate(engine::GameObject* parent, std::string name, engine::Vector2 pos) {
    // Only the text is returned, and it starts empty; the plate is its parent object. The text box
    // is 20 units narrower than the plate on each side, which keeps titles off the ornamented
    // ends.
    engine::Image* plate = Image(parent, std::move(name), "Art/Window_Title", pos, {480, 120});
    engine::Text* text =
        Label(plate->gameObject(), "Text", "", {0, 4}, {440, 100}, 60, Palette::Cream);
    text->fontStyle = engine::FontStyle::Bold;
    return text;
}

}  // namespace widgets
