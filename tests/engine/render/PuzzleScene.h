/*
 * Builds fixed object trees for a puzzle screen and a popup, with constant text, positions and
 * sprite names, so each build gives the same scene. Img and Label create one child object with its
 * component, and MakeCanvas gives a root that both builders can hang their objects from.
 * BuildPuzzleScreen also returns pointers to the parts a caller may want to reach later; the
 * objects are created through the World, and nothing here frees them.
 */
#pragma once
// Scenes drawn by the rendering tests and the rendering benchmark: a full puzzle
// screen (top bar, 9 x 9 board, middle strip, tray of 12 tiles, 4 coins in flight)
// and a popup window over it. Layout in 1080 x 1920 reference units.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::scenes {

inline const Color kInk = Color::FromRgb(0x3B2314);
inline const Color kCream = Color::FromRgb(0xFFF6E0);

// Sprite names get the prefix "Art/", so "Coin" becomes "Art/Coin"; with a null sprite SetSprite
// is not called.
inline GameObject* Img(World& w, GameObject* parent, const char* name, const char* sprite,
                       Vector2 pos, Vector2 size, Image::Type type = Image::Type::Simple) {
    GameObject* go = w.CreateGameObject(name, parent);
    go->transform().localPosition = {pos.x, pos.y, 0};
    go->transform().sizeDelta = size;
    auto* img = go->AddComponent<Image>();
    if (sprite) img->SetSprite(std::string("Art/") + sprite);
    img->type = type;
    return go;
}

inline Text* Label(World& w, GameObject* parent, const std::string& s, float size, Color c,
                   Vector2 pos = {}, Vector2 box = {0, 0}) {
    GameObject* go = w.CreateGameObject("Text", parent);
    go->transform().localPosition = {pos.x, pos.y, 0};
    // Only the width is tested: a box with x at 0 takes the parent's size, so a tile label gets
    // its tile's 150 x 150. The parent therefore needs its size set first.
    go->transform().sizeDelta = box.x > 0 ? box : parent->transform().sizeDelta;
    auto* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    return t;
}

inline GameObject* MakeCanvas(World& w) {
    GameObject* canvas = w.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    return canvas;
}

// Handles into the built tree, not owners. texts holds the counters, hint, combo and tile labels
// in creation order, 16 in all; cell characters go to cellTexts and the level title to level.
struct PuzzleScreen {
    std::vector<GameObject*> cells;
    std::vector<Text*> cellTexts;
    std::vector<GameObject*> tiles;
    std::vector<GameObject*> coins;
    std::vector<Text*> texts;
    Text* level = nullptr;
};

// 81 cells (69 with characters, 12 blank, one highlighted), 12 tiles, 4 coins, texts.
inline PuzzleScreen BuildPuzzleScreen(World& w, GameObject* canvas) {
    PuzzleScreen s;
    static const std::string chars =
        "一心一意三心二意画龙点睛守株待兔亡羊补牢对牛弹琴井底之蛙百发百中"
        "胸有成竹望梅止渴叶公好龙杯弓蛇影鹤立鸡群自相矛盾狐假虎威掩耳盗铃";
    auto cps = SplitUtf8(chars);
    Img(w, canvas, "Background", "Background", {0, 0}, {1080, 1920});
    GameObject* bar =
        Img(w, canvas, "TopBar", "TopBar", {0, 890}, {1080, 140}, Image::Type::Sliced);
    Img(w, bar, "Home", "Icon_Home", {-460, 0}, {100, 100});
    s.level = Label(w, bar, "第<color=#FFD54A>12</color>关", 56, kCream, {0, 0}, {400, 120});
    GameObject* coinBox =
        Img(w, bar, "CoinBox", "Counter_Back", {250, 0}, {220, 76}, Image::Type::Sliced);
    Img(w, coinBox, "Ingot", "Coin", {-90, 0}, {80, 64});
    s.texts.push_back(Label(w, coinBox, "1280", 40, kCream, {20, 0}, {140, 70}));
    GameObject* lifeBox =
        Img(w, bar, "LifeBox", "Counter_Back", {440, 0}, {160, 76}, Image::Type::Sliced);
    Img(w, lifeBox, "Heart", "Heart", {-55, 0}, {62, 56});
    s.texts.push_back(Label(w, lifeBox, "5", 40, kCream, {20, 0}, {80, 70}));

    GameObject* board =
        Img(w, canvas, "Board", "Board_Panel", {0, 300}, {1020, 1020}, Image::Type::Sliced);
    size_t next = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            // Column by column: x = 1, y = 2 is index 11, and cells is filled in the same order.
            int index = x * 9 + y;
            bool blank = index % 7 == 3;  // 12 blanks spread over the board
            // Blank wins over solved: index 66 meets both tests (66 % 7 = 3, 66 % 11 = 0) and is
            // drawn blank.
            const char* face =
                blank ? "Cell_Blank" : (index % 11 == 0 ? "Cell_Solved" : "Cell_Plain");
            // Centred on the board, with y = 0 as the top row: the first cell lies at (-440, 440).
            // The 110 pitch leaves gaps of 4 between 106-wide cells, and the grid spans 986 of the
            // panel's 1020.
            GameObject* cell =
                Img(w, board, "Grid", face, {(x - 4) * 110.f, (4 - y) * 110.f}, {106, 106});
            s.cells.push_back(cell);
            if (!blank) {
                // Only cells with a character advance next, so the text runs on across blanks. The
                // string has 64 characters for 69 cells, so the last five cells reuse the first
                // five characters.
                std::string ch(cps[next++ % cps.size()]);
                s.cellTexts.push_back(Label(w, cell, ch, 70, kInk));
            }
        }
    // Index 3 is the first blank cell, in column 0 and row 3; at 112 wide the highlight sticks out
    // 3 units on each side.
    Img(w, s.cells[3], "Highlight", "Cell_Highlight", {0, 0}, {112, 112});

    GameObject* strip = w.CreateGameObject("Strip", canvas);
    strip->transform().localPosition = {0, -300, 0};
    GameObject* hint =
        Img(w, strip, "Hint", "Button_Gold", {300, 0}, {260, 110}, Image::Type::Sliced);
    hint->AddComponent<Button>();
    Img(w, hint, "Icon", "Icon_Hint", {-80, 0}, {70, 70});
    s.texts.push_back(Label(w, hint, "提示x1", 40, Color::FromRgb(0x6E1010), {30, 0}, {160, 100}));
    // The strip is given no size above, so this label passes its own box instead of taking the
    // parent's.
    s.texts.push_back(Label(w, strip, "<b>连击</b> <size=60>3</size>", 44, Color::FromRgb(0x9E1B1B),
                            {-300, 0}, {300, 100}));

    GameObject* tray = w.CreateGameObject("Tray", canvas);
    tray->transform().localPosition = {0, -620, 0};
    for (int i = 0; i < 12; ++i) {
        // Six columns, centred by the 2.5: x runs from -425 to 425, and the second row sits 170
        // lower.
        int col = i % 6, row = i / 6;
        GameObject* tile =
            Img(w, tray, "Tile", "Tile", {(col - 2.5f) * 170.f, -row * 170.f}, {150, 150});
        tile->AddComponent<Button>();
        // Takes every third character from the second on: tile 0 uses index 1 and tile 11 uses
        // index 34.
        s.texts.push_back(Label(w, tile,
                                std::string(cps[static_cast<size_t>(i * 3 + 1) % cps.size()]), 84,
                                kInk, {0, 6}));
        s.tiles.push_back(tile);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* coin =
            Img(w, canvas, "Coin", "Coin", {-200.f + 120 * i, 200.f + 90 * i}, {100, 80});
        coin->transform().localRotation = 15.f * i;
        s.coins.push_back(coin);
    }
    return s;
}

// A popup: dimmed backdrop, framed panel with a title ribbon, rich body text, two buttons.
inline GameObject* BuildWindow(World& w, GameObject* canvas) {
    // The backdrop covers the full 1080 x 1920 root, while the framed parts hang from a separate
    // 900 x 1000 child, so the panel can be moved or scaled without the backdrop.
    GameObject* window = w.CreateGameObject("GameEndWindow", canvas);
    window->transform().sizeDelta = {1080, 1920};
    window->AddComponent<CanvasGroup>();
    Img(w, window, "Backdrop", "Backdrop", {0, 0}, {1080, 1920});
    GameObject* content = w.CreateGameObject("WindowContent", window);
    content->transform().sizeDelta = {900, 1000};
    Img(w, content, "Panel", "Window_Panel", {0, 0}, {900, 1000}, Image::Type::Sliced);
    GameObject* title = Img(w, content, "Title", "Window_Title", {0, 470}, {620, 134});
    Label(w, title, "恭喜过关", 64, kCream, {0, 4});
    Label(w, content,
          "本关获得 <color=#C0392B><size=72>40</size></color> "
          "个元宝\n<b>画龙点睛</b>：比喻在关键处用几句话点明实质，使内容更加生动有力。",
          44, kInk, {0, 60}, {760, 520})
        ->alignment = TextAnchor::MiddleCenter;
    Img(w, content, "Ingot", "Coin", {0, 330}, {150, 120});
    GameObject* next =
        Img(w, content, "Next", "Button_Red", {190, -380}, {340, 136}, Image::Type::Sliced);
    next->AddComponent<Button>();
    Label(w, next, "下一关", 52, kCream, {0, 4});
    GameObject* back =
        Img(w, content, "Back", "Button_Gold", {-190, -380}, {340, 136}, Image::Type::Sliced);
    back->AddComponent<Button>();
    Label(w, back, "返回", 52, Color::FromRgb(0x6E1010), {0, 4});
    return window;
}

}  // namespace engine::scenes
