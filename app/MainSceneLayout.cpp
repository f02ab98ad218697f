/*
 * Builds the main scene in code: one canvas with the home screen, the puzzle screen, the windows,
 * the consent panel and the ads, placed by the layout structs at the top. The order in
 * BuildMainScene matters twice: later siblings are drawn on top, and several builders need objects
 * made by earlier ones. Components are joined through plain pointers, which relies on their
 * objects sharing the scene's lifetime. RegisterGameScenes has to run before a scene is loaded,
 * since the settings popup is made from a prefab registered there.
 */
#include <memory>

#include "app/AdWiring.h"
#include "app/SceneLayouts.h"
#include "engine/audio/Audio.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "fx/BackgroundMusic.h"
#include "app/FillPlayWiring.h"
#include "app/GameNetWiring.h"
#include "app/RedEnvelopeWiring.h"
#include "app/TitlesWiring.h"
#include "fx/GoldMoveManager.h"
#include "fx/EffectManager.h"
#include "fx/SettingPopup.h"
#include "fx/SoundManager.h"
#include "game/DailyButton.h"
#include "game/DailyChallenge.h"
#include "game/GameScene.h"
#include "game/HitManager.h"
#include "game/IdiomNotebook.h"
#include "game/LoginScene.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/SceneManager.h"
#include "gamenet/GameNetTemplates.h"
#include "gamenet/WheelButton.h"
#include "puzzle/FillGrid.h"
#include "puzzle/FillManager.h"
#include "puzzle/Generator.h"
#include "puzzle/Grid.h"
#include "puzzle/IdiomManager.h"
#include "puzzle/PinyinHint.h"
#include "ui/CircleImage.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/windows/ADBubble.h"
#include "ui/windows/ADBubbleManager.h"
#include "ui/windows/BuyBoosterButton.h"
#include "ui/windows/BuyCoinsBar.h"
#include "ui/windows/BuyLivesBar.h"
#include "ui/windows/NotebookButton.h"
#include "ui/windows/Redtips.h"
#include "ui/windows/Upgrade.h"
#include "ui/windows/UpgradeManager.h"
#include "ui/windows/Widgets.h"
#include "ui/windows/WindowTemplates.h"

namespace app {

namespace {

using engine::Vector2;
using widgets::Palette;

// Design size of the canvas. Positions are offsets from the parent's centre with y upwards, so the
// screen runs from -540 to 540 across and from -960 to 960 in height.
constexpr Vector2 kScreen{1080, 1920};

// The home screen.
struct HomeLayout {
    // Centre plus half the height, 880 + 80, gives 960, so the bar touches the top edge; change
    // position and height together.
    static constexpr Vector2 TopBarPos{0, 880};
    static constexpr Vector2 TopBarSize{1080, 160};
    static constexpr Vector2 CoinsPos{-270, 880};
    static constexpr Vector2 LivesPos{270, 880};
    static constexpr Vector2 CharacterPos{0, 310};
    static constexpr Vector2 EmblemPos{0, 250};
    static constexpr float EmblemWidth = 860;
    static constexpr Vector2 BadgePos{-230, -95};
    static constexpr Vector2 BadgeSize{130, 130};
    static constexpr Vector2 TitlePlatePos{30, -95};
    static constexpr Vector2 LevelPos{0, -200};
    static constexpr float LevelFont = 84;
    static constexpr Vector2 ProgressPos{0, -300};
    static constexpr Vector2 UpgradePos{360, -200};
    static constexpr Vector2 StartPos{0, -480};
    static constexpr Vector2 StartSize{580, 200};
    static constexpr float RoundRowY = -760;
    static constexpr Vector2 RoundRowSize{1080, 260};
    static constexpr float RoundSize = 170;
    // Centre to centre, so six buttons fit the width; hidden buttons give up their slot.
    static constexpr float RoundStep = 180;
    static constexpr float RoundIcon = 110;
    // The button's lower edge is at -85, and a caption 60 high centred on -120 covers -90 to -150.
    // With the row at -760 it ends at -910, still on the screen.
    static constexpr float RoundCaptionY = -120;
    static constexpr Vector2 RedtipsPos{62, 62};  // on a round button's upper right
    // The daily button: the day of the month on its calendar, the state on a plaque
    // across its lower edge (the captions below the row lie under the banner), the
    // streak above it, the tick where the red dot would be.
    static constexpr Vector2 DailyDayPos{0, -10};
    static constexpr float DailyDayFont = 38;
    static constexpr Vector2 DailyStatePos{0, -60};
    static constexpr Vector2 DailyStateSize{160, 46};
    static constexpr float DailyStateFont = 30;
    // The button's top edge is at 85 and this label is 50 high, so it covers 89 to 139 and stays
    // clear of the button.
    static constexpr Vector2 DailyStreakPos{0, 114};
    static constexpr float DailyStreakFont = 34;
    static constexpr Vector2 DailyTickSize{60, 60};
    static constexpr Vector2 CountBadgePos{60, 60};
    static constexpr Vector2 CountBadgeSize{84, 60};
};

// The puzzle screen.
struct PuzzleLayout {
    static constexpr Vector2 TopBarPos{0, 880};
    static constexpr Vector2 HomePos{-450, 880};
    static constexpr Vector2 TitlePos{0, 880};
    static constexpr Vector2 CoinsPos{-260, 745};
    static constexpr Vector2 LivesPos{260, 745};
    // The rows are stacked without overlap: the panel covers y from -350 to 690, the middle strip
    // -505 to -355 and the tray -920 to -520. The gap between panel and strip is just 5, so moving
    // or enlarging one means checking its neighbours.
    static constexpr Vector2 BoardPos{0, 170};
    static constexpr float BoardPanel = 1040;
    // Centred in the panel, which leaves a border of (1040 - 990) / 2 = 25 on each side.
    static constexpr float Board = 990;
    static constexpr Vector2 MiddlePos{0, -430};
    static constexpr Vector2 MiddleSize{1080, 150};
    static constexpr Vector2 HitPos{-330, 0};
    static constexpr Vector2 HintPos{20, 0};
    static constexpr Vector2 AgainPos{340, 0};
    static constexpr Vector2 TrayPos{0, -720};
    static constexpr Vector2 TraySize{1050, 400};
    static constexpr int TrayColumns = 6;
    // The ad bubble drifts over the board, inside these bounds.
    static constexpr float BubbleLeft = -420, BubbleRight = 420;
    static constexpr float BubbleBottom = -280, BubbleTop = 640;
    // With its centre on the left bound the bubble's edge is at -420 - 80 = -500, still inside the
    // screen's -540.
    static constexpr float BubbleSize = 160;
};

// The consent panel: the explanation, one line "[x] 我已阅读并同意《隐私政策》" whose
// box and words tick the box and whose title opens the page, and the confirm button.
struct ConsentLayout {
    static constexpr Vector2 Panel{940, 820};
    static constexpr Vector2 TextPos{0, 150};
    static constexpr Vector2 TextSize{820, 260};
    static constexpr float TextFont = 46;
    static constexpr float RowY = -70;
    static constexpr float RowFont = 46;
    static constexpr float CheckboxX = -334;
    static constexpr float Checkbox = 90;
    static constexpr Vector2 AgreePos{-100, RowY};  // left-aligned from x = -270
    static constexpr Vector2 AgreeSize{340, 80};
    // Box and words together, so the tick does not need a precise tap.
    static constexpr Vector2 TickAreaPos{154, 0};  // from the box's centre
    // The area's centre is at -334 + 154 = -180, so it covers x from -400 to 40. The link begins
    // at 205 - 165 = 40, so the two meet without overlapping and a tap on the title goes to the
    // link, not to the box.
    static constexpr Vector2 TickAreaSize{440, 130};
    static constexpr Vector2 LinkPos{205, RowY};
    static constexpr Vector2 LinkSize{330, 130};
    static constexpr Vector2 ConfirmPos{0, -250};
    static constexpr Vector2 ConfirmSize{480, 160};
};

// Root of the scene's interface. It has the design size, so screens made with kScreen as its
// children cover it exactly.
engine::GameObject* MakeCanvas(engine::World& world) {
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->transform().sizeDelta = kScreen;
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    return canvas;
}

// The pictures of one character part, rung by rung, as far as the art goes.
UpgradeManager::SpriteList RungSprites(const std::string& part) {
    UpgradeManager::SpriteList list;
    // Files are numbered from 0 and the count is found by probing, so a gap ends the list: with
    // _0, _1 and _3 present it holds two pictures. No art gives an empty list, which BuildHome
    // tests for.
    for (int rung = 0;; ++rung) {
        const std::string path = "Art/Fame/" + part + "_" + std::to_string(rung);
        if (!engine::Resources::Resolve(path)) break;
        list.push_back(engine::Sprite::Load(path));
    }
    return list;
}

// The title ladder and its art, on its own object of the scene.
UpgradeManager* MakeTitles(engine::World& world) {
    engine::GameObject* go = world.CreateGameObject("UpgradeManager");
    go->SetActive(false);  // the lists are in before it wakes
    auto* titles = go->AddComponent<UpgradeManager>();
    titles->character_head = RungSprites(UpgradeManager::kHead);
    titles->character_body = RungSprites(UpgradeManager::kBody);
    titles->fame = RungSprites(UpgradeManager::kFame);
    // The upgrades list is still empty at this point; MakeUpgrade adds to it while the home screen
    // is built.
    go->SetActive(true);
    return titles;
}

// Puts an Upgrade on the image's own object and enters it in the manager's list. The part should
// be one of the manager's constants, the names under which RungSprites loaded the art.
Upgrade* MakeUpgrade(engine::Image* image, const char* part, UpgradeManager& titles) {
    auto* upgrade = image->gameObject()->AddComponent<Upgrade>();
    upgrade->image = image;
    upgrade->name = part;
    titles.upgrades.push_back(upgrade);
    return upgrade;
}

// Icon and caption are children, so they move and hide with the button when the row is rearranged.
// What a tap does is left to the caller.
engine::Button* RoundButton(engine::GameObject* row, const char* name, const char* icon,
                            const char* caption) {
    // The row's layout places and sizes the button.
    engine::Button* b = widgets::Button(row, name, "Art/Button_Round_Red", {0, 0},
                                        {HomeLayout::RoundSize, HomeLayout::RoundSize});
    widgets::Image(b->gameObject(), "Icon", icon, {0, 0},
                   {HomeLayout::RoundIcon, HomeLayout::RoundIcon});
    widgets::Label(b->gameObject(), "Caption", caption, {0, HomeLayout::RoundCaptionY}, {220, 60},
                   40, Palette::Ink);
    return b;
}

// The red dot on a round button's upper right.
engine::GameObject* RedDot(engine::GameObject* button) {
    engine::GameObject* marker = widgets::Node(button, "Redtips", HomeLayout::RedtipsPos, {40, 40});
    auto* dot = marker->AddComponent<CircleImage>();
    dot->color = Palette::Red;
    // The dot is decoration and takes no part in hit testing, so a tap there is decided by the
    // button under it.
    dot->raycastTarget = false;
    dot->segements = 24;
    return marker;
}

// Today's board, with the day's state on it; the daily controller sits on the button.
void BuildDailyButton(engine::GameObject* row) {
    engine::Button* b = RoundButton(row, "DailyBtn", "Art/Icon_Daily", DailyChallenge::kTitle);
    engine::GameObject* go = b->gameObject();
    // The controller lives on the button's object and goes away with the home screen, so users of
    // DailyChallenge::Instance() have to expect null, as the fill-play wiring does.
    go->AddComponent<DailyChallenge>();
    auto* daily = go->AddComponent<DailyButton>();
    daily->button = b;
    daily->day = widgets::Label(go, "Day", "", HomeLayout::DailyDayPos, {110, 60},
                                HomeLayout::DailyDayFont, Palette::Red);
    daily->day->fontStyle = engine::FontStyle::Bold;
    // The state label is the plaque's child, so hiding or moving the plaque takes the text along.
    engine::GameObject* plaque =
        widgets::Image(go, "StatePlaque", "Art/Counter_Back", HomeLayout::DailyStatePos,
                       HomeLayout::DailyStateSize)
            ->gameObject();
    daily->state = widgets::Label(plaque, "State", "", {0, 0}, HomeLayout::DailyStateSize,
                                  HomeLayout::DailyStateFont, Palette::Cream);
    daily->streak = widgets::Label(go, "Streak", "", HomeLayout::DailyStreakPos, {240, 50},
                                   HomeLayout::DailyStreakFont, Palette::Red);
    daily->streak->fontStyle = engine::FontStyle::Bold;
    daily->openMark = RedDot(go);
    // Tick and red dot occupy the same spot, RedtipsPos, so showing both at once would cover one
    // with the other.
    daily->doneMark = widgets::Image(go, "Done", "Art/Mark_Tick", HomeLayout::RedtipsPos,
                                     HomeLayout::DailyTickSize)
                          ->gameObject();
}

// The notebook's round button, its count on a red badge at the upper right.
void BuildNotebookButton(engine::GameObject* row) {
    engine::Button* b = RoundButton(row, "NotebookBtn", "Art/Icon_Notebook", "成语本");
    auto* notebook = b->gameObject()->AddComponent<NotebookButton>();
    notebook->button = b;
    // Disc and number sit under one badge node, so a single SetActive shows or hides both.
    notebook->badge = widgets::Node(b->gameObject(), "Count", HomeLayout::CountBadgePos,
                                    HomeLayout::CountBadgeSize);
    auto* disc = notebook->badge->AddComponent<CircleImage>();
    disc->color = Palette::Red;
    disc->raycastTarget = false;
    disc->segements = 32;
    notebook->count = widgets::Label(notebook->badge, "Text", "", {0, 0},
                                     HomeLayout::CountBadgeSize, 34, Palette::Cream);
    notebook->count->fontStyle = engine::FontStyle::Bold;
    // Hidden from the start, since the count text is still empty and would leave a bare red disc.
    notebook->badge->SetActive(false);
}

// Builds the home screen and returns its MainScene with the fields set. The title manager must
// already hold its sprite lists, because they decide here between character and logo; three
// Upgrade entries are added to it on the way.
MainScene* BuildHome(engine::GameObject* canvas, UpgradeManager& titles) {
    engine::GameObject* home = widgets::Node(canvas, "Home", {0, 0}, kScreen);
    // The parchment also fills the window outside the letter-boxed game area.
    widgets::Image(home, "Background", "Art/Background", {0, 0}, kScreen)->fillsLetterbox = true;
    widgets::Image(home, "TopBar", "Art/TopBar", HomeLayout::TopBarPos, HomeLayout::TopBarSize);
    BuyCoinsBar::Build(home, HomeLayout::CoinsPos);
    BuyLivesBar::Build(home, HomeLayout::LivesPos);

    // The player's character at their title rung; the logo stands in while the
    // title art is missing.
    const bool drawn = !titles.character_head.empty() && !titles.character_body.empty();
    // Figure and logo are both built and exactly one is active. The figure needs head and body
    // art, so with heads alone the logo shows.
    widgets::Character figure = widgets::MakeCharacter(home, "Character", HomeLayout::CharacterPos);
    figure.root->SetActive(drawn);
    // Registered even when the figure is hidden, so the manager's list has the same entries with
    // or without the art.
    MakeUpgrade(figure.body, UpgradeManager::kBody, titles);
    MakeUpgrade(figure.head, UpgradeManager::kHead, titles);
    widgets::Logo(home, "Emblem", HomeLayout::EmblemPos, HomeLayout::EmblemWidth)
        ->gameObject()
        ->SetActive(!drawn);
    engine::Text* title = widgets::TitlePlate(home, "TitlePlate", HomeLayout::TitlePlatePos);
    engine::GameObject* badgeAnchor =
        widgets::Node(home, "BadgeAnchor", HomeLayout::BadgePos, HomeLayout::BadgeSize);
    engine::Image* badge =
        widgets::Image(badgeAnchor, "Fame", "Art/Fame/fame_0", {0, 0}, HomeLayout::BadgeSize);
    // Judged by its own list, apart from the character: with fame pictures but no bodies, the
    // badge appears together with the logo.
    badge->gameObject()->SetActive(!titles.fame.empty());
    // Of the three entries just this one gets a caption, which ties the text of the title plate to
    // the fame part.
    MakeUpgrade(badge, UpgradeManager::kFame, titles)->caption = title;

    // Unlike the title manager, this component is added to an active object, so MainScene must not
    // count on the fields below while it wakes.
    auto* scene = home->AddComponent<MainScene>();
    scene->Level = widgets::Label(home, "Level", "", HomeLayout::LevelPos, {700, 120},
                                  HomeLayout::LevelFont, Palette::Red);
    scene->Level->fontStyle = engine::FontStyle::Bold;
    scene->UpgradeProgress = widgets::Label(home, "UpgradeProgress", "", HomeLayout::ProgressPos,
                                            {900, 70}, 44, Palette::Ink);
    scene->Upgrade = widgets::Button(home, "Upgrade", "Art/Button_Gold", HomeLayout::UpgradePos,
                                     {220, 120}, "升官", 52, Palette::Red);
    // The button stands outside the round row, so nothing else moves when it is switched on.
    scene->Upgrade->gameObject()->SetActive(false);
    scene->start = widgets::Button(home, "Start", "Art/Button_Red", HomeLayout::StartPos,
                                   HomeLayout::StartSize, "开始游戏", 80);

    // The wheel and ranking buttons come and go with their features; the row keeps the
    // shown ones evenly spaced and centred.
    engine::GameObject* row =
        widgets::Node(home, "RoundRow", {0, HomeLayout::RoundRowY}, HomeLayout::RoundRowSize);
    auto* rowLayout = row->AddComponent<engine::GridLayoutGroup>();
    rowLayout->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    // With a single row, a button that is switched on or off shifts the others sideways and does
    // not start a second line.
    rowLayout->constraintCount = 1;
    rowLayout->cellSize = {HomeLayout::RoundSize, HomeLayout::RoundSize};
    // 180 - 170 leaves a gap of 10. Six buttons take 6 * 170 + 5 * 10 = 1070 of the row's 1080, so
    // a seventh would not fit.
    rowLayout->spacing = {HomeLayout::RoundStep - HomeLayout::RoundSize, 0};
    rowLayout->childAlignment = engine::TextAnchor::MiddleCenter;
    // Creation order is the order in the row, so a new button appears where its line stands here.
    BuildDailyButton(row);
    scene->FameBtn = RoundButton(row, "FameBtn", "Art/Icon_Fame", "官职");
    BuildNotebookButton(row);
    scene->RankBtn = RoundButton(row, "RankBtn", "Art/Icon_Rank", "排行");
    scene->WheelBtn = RoundButton(row, "WheelBtn", "Art/Icon_Wheel", "转盘");
    // The red dot while wheel turns are left.
    auto* wheelTips = scene->WheelBtn->gameObject()->AddComponent<Redtips>();
    wheelTips->marker = RedDot(scene->WheelBtn->gameObject());
    auto* wheel = scene->WheelBtn->gameObject()->AddComponent<WheelButton>();
    // Redtips and WheelButton hold the same dot object, so a change to when it shows has to
    // consider both.
    wheel->redTips = wheelTips->marker;
    // The captured component sits on the button's own object, so the pointer lives as long as the
    // button that calls the handler.
    scene->WheelBtn->onClick.AddListener([wheel] { wheel->OpenWheelPopup(); });
    scene->setting = RoundButton(row, "Setting", "Art/Icon_Settings", "设置");

    // Needs the prefab registered by RegisterGameScenes. If none can be made, settingPopup is not
    // assigned, so its users must allow for that.
    if (engine::GameObject* popup =
            engine::Resources::Instantiate(SettingPopup::kPrefabPath, home)) {
        popup->SetActive(false);
        scene->settingPopup = popup;
    }
    return scene;
}

// Template for board cells, which BuildPuzzle hands to IdiomManager as a function together with
// the sprites. The back and word parts may be absent, so each is checked before it is styled.
Grid* MakeCell(engine::GameObject* parent, const Grid::Sprites& sprites) {
    Grid* cell = Grid::Create(parent, sprites);
    // The frame shown around the current blank.
    if (cell->back) cell->back->SetSprite("Art/Cell_Highlight");
    if (cell->word) cell->word->fontSize = 86;
    return cell;
}

// The tray's counterpart of MakeCell, handed to FillManager as fillTemplate. Tiles carry larger
// type than board cells, 100 against 86.
FillGrid* MakeTile(engine::GameObject* parent) {
    FillGrid* tile = FillGrid::Create(parent);
    if (tile->word) {
        tile->word->fontSize = 100;
        tile->word->color = Palette::Ink;
    }
    return tile;
}

// The ad bubble over the board, with the four anchors that bound its drift.
ADBubbleManager* BuildBubble(engine::GameObject* screen) {
    using L = PuzzleLayout;
    // Covers the whole screen from the same centre, so the anchors below can use screen
    // coordinates directly.
    engine::GameObject* area = widgets::Node(screen, "AdBubble", {0, 0}, kScreen);
    auto* manager = area->AddComponent<ADBubbleManager>();
    // Midpoints of the four sides in the order left, bottom, right, top. With y from -280 to 640
    // the side anchors lie at (-280 + 640) / 2 = 180, giving (-420, 180), (0, -280), (420, 180)
    // and (0, 640).
    const Vector2 anchors[4] = {{L::BubbleLeft, (L::BubbleBottom + L::BubbleTop) / 2},
                                {0, L::BubbleBottom},
                                {L::BubbleRight, (L::BubbleBottom + L::BubbleTop) / 2},
                                {0, L::BubbleTop}};
    for (int i = 0; i < 4; ++i)
        manager->poss.push_back(
            widgets::Node(area, "Pos_" + std::to_string(i), anchors[i], {10, 10}));
    engine::Button* button =
        widgets::Button(area, "Bubble", "Art/Bubble_Gold", {0, 0}, {L::BubbleSize, L::BubbleSize});
    auto* bubble = button->gameObject()->AddComponent<ADBubble>();
    // This is the button's own Image, so a sprite swapped in here changes the face of the button
    // itself.
    bubble->img = button->GetComponent<engine::Image>();
    bubble->clock = button;
    // Index 0 is the gold picture and index 1 the lives picture; code that picks by index depends
    // on this order.
    bubble->bubbles = {engine::Sprite::Load("Art/Bubble_Gold"),
                       engine::Sprite::Load("Art/Bubble_Lives")};
    // Just the button is hidden. The manager sits on the parent area, so hiding the bubble does
    // not switch the manager off with it.
    button->gameObject()->SetActive(false);
    manager->adBubble = bubble;
    return manager;
}

// Builds the puzzle screen from top to bottom, then the links between its managers. Board, tray,
// combo counter and coin flight sit on separate objects, so the pointers between them are set here
// by hand.
GameScene* BuildPuzzle(engine::GameObject* canvas) {
    engine::GameObject* screen = widgets::Node(canvas, "Game", {0, 0}, kScreen);
    // Switched off before anything is added, so the components wake when the screen is first
    // shown, with their fields already set.
    screen->SetActive(false);
    // The parchment also fills the window outside the letter-boxed game area.
    widgets::Image(screen, "Background", "Art/Background", {0, 0}, kScreen)->fillsLetterbox = true;
    auto* scene = screen->AddComponent<GameScene>();
    // Rises from 0, overshoots to 1.03 at 0.8 and settles back to 1, so whatever follows the curve
    // lands with a slight bounce.
    scene->curve =
        engine::AnimationCurve({{0, 0, 0, 2.2f}, {0.8f, 1.03f, 0.3f, 0.3f}, {1, 1, 0, 0}});

    widgets::Image(screen, "TopBar", "Art/TopBar", PuzzleLayout::TopBarPos, {1080, 160});
    scene->Home =
        widgets::Button(screen, "Home", "Art/Button_Round_Red", PuzzleLayout::HomePos, {130, 130});
    widgets::Image(scene->Home->gameObject(), "Icon", "Art/Icon_Home", {0, 0}, {90, 90});
    scene->Level =
        widgets::Label(screen, "Level", "", PuzzleLayout::TitlePos, {500, 120}, 76, Palette::Cream);
    scene->Level->fontStyle = engine::FontStyle::Bold;
    // Kept in a variable, unlike the lives bar, because its coin picture is the target of the coin
    // flight further down.
    BuyCoinsBar* coins = BuyCoinsBar::Build(screen, PuzzleLayout::CoinsPos);
    BuyLivesBar::Build(screen, PuzzleLayout::LivesPos);

    // Board.
    engine::Image* boardPanel =
        widgets::Image(screen, "BoardPanel", "Art/Board_Panel", PuzzleLayout::BoardPos,
                       {PuzzleLayout::BoardPanel, PuzzleLayout::BoardPanel});
    scene->boardPanel = boardPanel->gameObject();
    // A child of the panel, so the cells move together with their frame.
    engine::GameObject* board = widgets::Node(scene->boardPanel, "Board", {0, 0},
                                              {PuzzleLayout::Board, PuzzleLayout::Board});
    auto* generator = board->AddComponent<Generator>();
    auto* idioms = board->AddComponent<IdiomManager>();
    idioms->Generator = generator;
    // IdiomManager gets a function, not a finished cell: each call builds a fresh cell under the
    // given parent, styled alike.
    idioms->gridTemplate = &MakeCell;
    // Filled by position, so blank, solved and plain must keep the member order of Grid::Sprites.
    idioms->gridSprites = {engine::Sprite::Load("Art/Cell_Blank"),
                           engine::Sprite::Load("Art/Cell_Solved"),
                           engine::Sprite::Load("Art/Cell_Plain")};

    // Middle strip: combo, hint, replay.
    engine::GameObject* middle =
        widgets::Node(screen, "Middle", PuzzleLayout::MiddlePos, PuzzleLayout::MiddleSize);
    scene->middlePanel = middle;
    engine::GameObject* hitRoot = widgets::Node(middle, "Hit", PuzzleLayout::HitPos, {320, 140});
    auto* hits = hitRoot->AddComponent<HitManager>();
    // The visible panel is a child of the HitManager's object, so hiding it between combos does
    // not switch the manager off.
    hits->hit =
        widgets::Image(hitRoot, "Panel", "Art/Counter_Back", {0, 0}, {320, 130})->gameObject();
    hits->hit_1 =
        widgets::Label(hits->hit, "Combo", "连击", {-70, 10}, {150, 80}, 52, Palette::Gold)
            ->gameObject();
    hits->hit_2 = widgets::Label(hits->hit, "Times", "x", {10, 10}, {40, 80}, 44, Palette::Cream)
                      ->gameObject();
    hits->hitTimes = widgets::Label(hits->hit, "Count", "", {70, 10}, {90, 90}, 72, Palette::Gold);
    hits->hit_3 =
        widgets::Image(hits->hit, "Glow", "Art/Effect_Steam", {120, 40}, {60, 60})->gameObject();
    engine::GameObject* barBack = widgets::Image(hits->hit, "TimeBack", "", {0, -45}, {260, 14},
                                                 engine::Color(0, 0, 0, 0.35f))
                                      ->gameObject();
    hits->hitWaitTime =
        widgets::Image(barBack, "Time", "", {-130, 0}, {260, 14}, Palette::Gold)->gameObject();
    // With the pivot on its left edge, the bar's x of -130 puts that edge on the left end of the
    // 260 wide back, and a shorter bar shrinks towards the left instead of towards the middle.
    hits->hitWaitTime->transform().pivot = {0, 0.5f};
    hits->hit->SetActive(false);
    BuyBoosterButton::Build(middle, PuzzleLayout::HintPos);
    scene->Again = widgets::Button(middle, "Again", "Art/Button_Gold", PuzzleLayout::AgainPos,
                                   {260, 130}, "重来", 56, Palette::Ink);

    // Tray.
    engine::GameObject* tray =
        widgets::Node(screen, "Tray", PuzzleLayout::TrayPos, PuzzleLayout::TraySize);
    scene->trayPanel = tray;
    auto* layout = tray->AddComponent<engine::GridLayoutGroup>();
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = PuzzleLayout::TrayColumns;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->spacing = {5, 5};
    auto* fill = tray->AddComponent<FillManager>();
    // The cell size is left open here; FillManager holds the layout and can set it.
    fill->fillLayout = layout;
    fill->fillTemplate = &MakeTile;

    // Coins of solved idioms fly to the coin counter.
    engine::GameObject* goldRoot = widgets::Node(screen, "GoldMove", {0, 0}, {10, 10});
    auto* gold = goldRoot->AddComponent<GoldMoveManager>();
    // Coins fly to the coin picture inside the bar; if no child has that name, the bar itself is
    // the target.
    engine::GameObject* coinIcon = coins->gameObject()->Find("Coin");
    gold->redPos = coinIcon ? coinIcon : coins->gameObject();
    idioms->fillManager = fill;
    // Holding a blank shows its character's pinyin above it.
    auto* pinyin = board->AddComponent<PinyinHint>();
    // Points into the generator's table and does not copy it. Both components are on the board
    // object, so the table lives as long as the hint that reads it.
    pinyin->table = &generator->idioms;
    fill->pinyinHint = pinyin;
    // The hooks refer to these three managers, so they must exist by now. The pinyin hint is not
    // captured: it is looked up through the fill manager when a level is completed.
    WireFillPlay(*fill, *gold, *hits);

    // BuildMainScene clears SceneManager before this runs and enters the home side at its end; in
    // between, just the puzzle side is set.
    SceneManager::Instance()->gameScene = scene;
    SceneManager::Instance()->puzzleScreen = screen;
    return scene;
}

// Builds the consent panel with LoginScene on the window's root, which is also the panel it is
// given. The box, the link and the confirm button are passed as fields; no handlers are attached
// here.
void BuildConsent(engine::GameObject* canvas) {
    using L = ConsentLayout;
    auto frame = widgets::MakeWindowFrame(canvas, "Login", L::Panel, "用户隐私保护");
    auto* login = frame.root->AddComponent<LoginScene>();
    login->panel = frame.root;
    widgets::Label(frame.content, "Text",
                   "欢迎来到成语填字！我们非常重视您的个人信息和隐私保护。"
                   "游戏进度保存在本机；请阅读《隐私政策》，同意后开始游戏。",
                   L::TextPos, L::TextSize, L::TextFont, Palette::Ink,
                   engine::TextAnchor::UpperLeft);
    login->privacyToggle =
        widgets::Checkbox(frame.content, "PrivacyToggle", {L::CheckboxX, L::RowY}, L::Checkbox);
    // An invisible child of the checkbox that extends its tap area over the words beside it.
    // Nothing of it is drawn, so raycastTarget is what makes it count.
    engine::Image* tickArea =
        widgets::Image(login->privacyToggle->gameObject(), "TickArea", "", L::TickAreaPos,
                       L::TickAreaSize, engine::Color::Clear());
    tickArea->raycastTarget = true;
    widgets::Label(frame.content, "Agree", "我已阅读并同意", L::AgreePos, L::AgreeSize, L::RowFont,
                   Palette::Ink, engine::TextAnchor::MiddleLeft);
    login->privacyLink = widgets::Button(frame.content, "PrivacyLink", "", L::LinkPos, L::LinkSize,
                                         "《隐私政策》", L::RowFont, Palette::Red);
    // Hides the button's background while its 330 by 130 rectangle stays, so just the red title is
    // seen but the target is easy to hit.
    login->privacyLink->GetComponent<engine::Image>()->color = engine::Color::Clear();
    login->confirmButton = widgets::Button(frame.content, "Confirm", "Art/Button_Red",
                                           L::ConfirmPos, L::ConfirmSize, "进入游戏", 60);
}

}  // namespace

// Makes the sound and effect managers when there are none yet; a scene built later in the same run
// finds them and adds no second copy.
void CreateSceneControllers(engine::World& world) {
    if (!SoundManager::Instance()) SoundManager::CreateDefault(world);
    if (!EffectManager::Instance()) EffectManager::CreateDefault(world);
}

void BuildMainScene(engine::World& world) {
    // Drops what an earlier scene entered. It has to come first, because later it would wipe the
    // pointers BuildPuzzle stores.
    SceneManager::Instance()->Clear();
    CreateSceneControllers(world);
    engine::GameObject* canvas = MakeCanvas(world);

    // The controller first: the screens read progress from it as they start.
    engine::GameObject* mainObject = world.CreateGameObject("Main");
    Main* main = mainObject->AddComponent<Main>();
    // Made ahead of BuildHome, which reads the sprite lists to choose between character and logo.
    UpgradeManager* titles = MakeTitles(world);

    engine::GameObject* music = world.CreateGameObject("BackgroundMusic");
    auto* bgm = music->AddComponent<BackgroundMusic>();
    // A missing clip is simply left out, so the list may be empty and the scene is still built.
    if (auto clip = engine::AudioClip::Load("Sounds/BGM_Game")) bgm->clipBacks.push_back(clip);

    world.CreateGameObject("IdiomNotebook")->AddComponent<IdiomNotebook>();
    MainScene* home = BuildHome(canvas, *titles);
    GameScene* puzzle = BuildPuzzle(canvas);
    // Added to the finished puzzle screen, so the bubble is drawn over board and tray and is
    // hidden along with them.
    ADBubbleManager* bubble = BuildBubble(puzzle->gameObject());
    // Takes Main, the title manager and the bubble manager, so it waits until all three exist.
    WireTitles(*main, *titles, *bubble);
    WireGameNet(world);
    // Created after the two screens, so that windows are drawn over both.
    widgets::Node(canvas, "UIManager", {0, 0}, kScreen)->AddComponent<UIManager>();
    BuildRedEnvelopes(canvas, home->gameObject());
    // The consent panel comes before anything the game shows at start (a promotion due
    // from an earlier run, a red envelope): drawn over the windows. Only the ad overlay,
    // which a player closes on its own, is above it.
    BuildConsent(canvas);
    WireAds(canvas);

    SceneManager::Instance()->mainScene = home;
    SceneManager::Instance()->homeScreen = home->gameObject();
}

// GameSession::Start calls this right before its first load. Templates and prefab are registered
// along with the scenes, so they are in place when a builder runs.
void RegisterGameScenes() {
    ui_windows::RegisterWindowTemplates();
    GameNet::RegisterWindowTemplates();
    SettingPopup::RegisterPrefab();
    engine::Scenes::Register(kBootScene, &BuildBootScene);
    // The last argument is the scene's loading step. As it runs on the loader thread it reads
    // files and must not touch world objects, which are left to BuildMainScene.
    engine::Scenes::Register(kMainScene, &BuildMainScene, [](const auto& report) {
        // Warm the largest reads on the loader thread so activation stays short.
        engine::Resources::LoadBytes("idioms");
        // One read has no useful figure in between, so progress goes straight to done.
        report(1.0f);
    });
}

}  // namespace app
