/*
 * Builds the red-envelope overlay as a tree of widgets and fills the controller's `ui` struct with
 * references to them. Small helpers make the repeated pieces (bound buttons, panels, captioned
 * inputs, close buttons), and BuildRedEnvelopeOverlay assembles them back to front while the
 * holder object is inactive. Activating the holder comes near the end, because the controller's
 * Awake needs the finished references; the root below it is then hidden. Object names matter,
 * since the caption table finds its labels by path. PlaceOverlay works on the finished overlay and
 * moves just the balance button and the floating envelope.
 */
#include "redpacket/RedEnvelopeOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "redpacket/RedEnvelopeManager.h"
#include "support/i18n/LocalizedText.h"
#include "ui/windows/Widgets.h"

namespace redpacket {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using widgets::Palette;

// Positions are offsets from the parent's centre, so on the canvas x runs from -540 to 540 and y
// from -960 up to 960.
constexpr Vector2 kScreen{1080, 1920};

// Where things sit; one place for a designer to move them.
struct OverlayLayout {
    // The balance button and the floating envelope (never both on show): under the
    // home screen's top bar, and in the free right half of the puzzle screen's top bar,
    // clear of the board, the tray and the counters.
    static constexpr Vector2 HomeCashPos{-330, 650};
    // At a width of 116 the icon spans x 322 to 438, which leaves 102 units to the right edge.
    static constexpr Vector2 HomeIconPos{380, 650};
    // The button is 300 wide, so it spans x 190 to 490: right of the centre line and 50 short of
    // the screen edge.
    static constexpr Vector2 PuzzleCashPos{340, 880};
    // The icon is 147 high, so its top reaches 953.5, just inside the screen's 960. A taller icon
    // or a higher position would be cut off.
    static constexpr Vector2 PuzzleIconPos{380, 880};
    static constexpr Vector2 CashSize{300, 96};
    static constexpr Vector2 IconSize{116, 147};
    static constexpr Vector2 FlyingSize{300, 380};
    static constexpr Vector2 PanelSize{820, 1080};
    static constexpr Vector2 FormSize{900, 1100};
    static constexpr Vector2 SmallPanelSize{820, 640};
    static constexpr Vector2 CloseSize{110, 110};
    static constexpr Vector2 WideButton{420, 140};
    static constexpr float TitleFont = 68;
    static constexpr float BodyFont = 48;
};
using L = OverlayLayout;

constexpr Color kEnvelopeRed = Color::FromRgb(0xC62828);
constexpr Color kDeepRed = Color::FromRgb(0x8E1414);

// The label follows the device language: its text is the table's for `key`.
engine::Text* Localized(engine::Text* label, const char* key) {
    label->gameObject()->AddComponent<morvik::LocalizedText>()->textID = key;
    return label;
}

// A bound button: `fn` runs on the live controller.
engine::Button* Action(engine::Button* button, RedEnvelopeManager* manager,
                       void (RedEnvelopeManager::*fn)()) {
    // The handler outlives this call, so it holds a Ref and not the raw pointer: a press after the
    // controller is destroyed finds nothing and does nothing.
    engine::Ref<RedEnvelopeManager> ref(manager);
    button->onClick.AddListener([ref, fn] {
        if (RedEnvelopeManager* m = ref.Get()) (m->*fn)();
    });
    return button;
}

engine::GameObject* Panel(GameObject* parent, const char* name, Vector2 size, Color tint) {
    auto* image = widgets::Image(parent, name, "Art/Window_Panel", {0, 0}, size, tint);
    // Makes the panel's empty area take presses, so they do not fall through to what lies behind
    // it.
    image->raycastTarget = true;
    return image->gameObject();
}

// One row of the withdrawal form at height `y`. The caption spans x -390 to -150 and the box -140
// to 380, which leaves a gap of 10 between them. `limit` counts characters.
engine::InputField* Input(GameObject* parent, const char* name, const char* captionKey,
                          const char* hintKey, float y, int limit) {
    Localized(widgets::Label(parent, std::string(name) + "Caption", "", {-270, y}, {240, 100},
                             L::BodyFont, Palette::Ink, engine::TextAnchor::MiddleRight),
              captionKey);
    auto* back = widgets::Image(parent, name, "", {120, y}, {520, 100}, Palette::Cream);
    back->raycastTarget = true;
    auto* field = back->gameObject()->AddComponent<engine::InputField>();
    field->characterLimit = limit;
    field->textComponent = widgets::Label(back->gameObject(), "Text", "", {0, 0}, {490, 90}, 44,
                                          Palette::Ink, engine::TextAnchor::MiddleLeft);
    field->placeholder =
        Localized(widgets::Label(back->gameObject(), "Placeholder", "", {0, 0}, {490, 90}, 40,
                                 Color(0.45f, 0.38f, 0.3f), engine::TextAnchor::MiddleLeft),
                  hintKey)
            ->gameObject();
    return field;
}

// Puts the button's centre 40 units in from the panel's top right corner. For the 820 x 1080 panel
// that is {370, 500}; the button is 110 wide, so it sticks out 15 units past both edges.
// `panelSize` must be the size the panel was built with.
engine::Button* Close(GameObject* panel, Vector2 panelSize, RedEnvelopeManager* m,
                      void (RedEnvelopeManager::*fn)()) {
    return Action(widgets::Button(panel, "Close", "Art/Icon_Close",
                                  {panelSize.x / 2 - 40, panelSize.y / 2 - 40}, L::CloseSize),
                  m, fn);
}

}  // namespace

RedEnvelopeManager* BuildRedEnvelopeOverlay(GameObject* canvas) {
    // The controller's own object stays active so replies are taken while the overlay
    // is hidden; it is made inactive while the references are set.
    GameObject* holder = widgets::Node(canvas, "RedEnvelopeManager", {0, 0}, kScreen);
    holder->SetActive(false);
    // Adding the component while its object is inactive holds Awake back until the holder is
    // activated below. If Awake ran here, PrepareViews would find empty references: no panel would
    // be hidden and the open button would get no handler.
    auto* m = holder->AddComponent<RedEnvelopeManager>();
    RedEnvelopeViews& ui = m->ui;
    GameObject* root = widgets::Node(holder, "RedEnvelope", {0, 0}, kScreen);
    ui.RedEnvelope = root;

    // Balance button and floating icon.
    auto* cash =
        Action(widgets::Button(root, "GetCash", "Art/Counter_Back", L::HomeCashPos, L::CashSize), m,
               &RedEnvelopeManager::GetCashHandler);
    ui.getCash = cash->gameObject();
    widgets::Image(ui.getCash.Get(), "Icon", "Art/RedEnvelope", {-110, 0}, {62, 78});
    // A starting text; RefreshState replaces it with the stored balance. The label is also the
    // landing point of the flying amount, as ShowGetPacketEffect aims at its position.
    ui.cashNum = widgets::Label(ui.getCash.Get(), "CashNum", "0元", {35, 0}, {210, 90}, 46,
                                Palette::Gold, engine::TextAnchor::MiddleCenter);
    auto* icon = Action(widgets::Button(root, "GetAD", "", L::HomeIconPos, L::IconSize), m,
                        &RedEnvelopeManager::GetADHandler);
    // The button's own image is clear and a child draws the envelope. getADAnim turns that child
    // alone, so the press area keeps still while the envelope shakes.
    icon->GetComponent<engine::Image>()->color = Color::Clear();
    ui.getAD = icon->gameObject();
    ui.getADIcon = widgets::Image(ui.getAD.Get(), "Icon", "Art/RedEnvelope", {0, 0}, L::IconSize)
                       ->gameObject();

    // Mask, then the panels above it.
    auto* mask = widgets::Image(root, "Mask", "", {0, 0}, kScreen, Palette::Dim);
    // The mask is made after the balance button and the icon, so it lies over them and takes their
    // presses while it is on. The panels are made later still and stay reachable.
    mask->raycastTarget = true;
    ui.mask = mask->gameObject();
    // ShowHaveOneAnim puts the envelope back to the same height, 452, before each flight; change
    // the two together.
    ui.haveOne =
        widgets::Image(root, "HaveOne", "Art/RedEnvelope", {0, 452}, L::FlyingSize)->gameObject();

    // Wait-open panel: the envelope itself with its open button.
    auto* wait = widgets::Image(root, "WaitOpen", "Art/RedEnvelope", {0, 40}, {760, 980});
    wait->raycastTarget = true;
    ui.waitOpen = wait->gameObject();
    ui.waitOpenDesc =
        widgets::Label(ui.waitOpen.Get(), "Desc", "", {0, 270}, {660, 380}, 50, Palette::Cream);
    // Made without Action(): PrepareViews adds this button's click handler, and binding it here
    // too would run OnOpenButton twice for one press.
    ui.waitOpenClickButton = widgets::Button(ui.waitOpen.Get(), "Open", "Art/Button_Round_Gold",
                                             {0, -120}, {240, 240}, "开", 96, kDeepRed);
    // A longer word in another language stays on one line.
    if (GameObject* caption = ui.waitOpenClickButton->gameObject()->Find("Text"))
        caption->GetComponent<engine::Text>()->wrap = false;
    // Kept as a reference because ShowWaitOpen hides this button at first and a routine shows it
    // closeBtnShowDelay seconds later.
    ui.waitOpenClose =
        Close(ui.waitOpen.Get(), {760, 980}, m, &RedEnvelopeManager::CloseRedEnvelope)
            ->gameObject();

    // Open-result panel, also the balance view.
    GameObject* have = Panel(root, "HaveOpen", L::PanelSize, Color::White());
    ui.haveOpen = have;
    ui.haveOpenTitle =
        widgets::Label(have, "Title", "恭喜获得", {0, 452}, {700, 100}, L::TitleFont, kEnvelopeRed);
    ui.haveOpenGetCashTitle = widgets::Label(have, "GetCashTitle", "红包已存入余额", {0, 375},
                                             {700, 56}, 44, Palette::Ink)
                                  ->gameObject();
    ui.currRedNum = widgets::Label(have, "CurrRedNum", "", {0, 180}, {700, 160}, 120, kEnvelopeRed);
    // The height here is only a start. ShowHaveOpen sets y to 14 and GetCashHandler to 303; with
    // isAbroad they use 312 and 96.
    ui.allRedNum = widgets::Label(have, "AllRedNum", "", {0, 14}, {700, 160}, 60, Palette::Ink);
    // The result writes the balance in a light colour: a dark edge keeps it readable.
    ui.allRedNum->outlineColor = kDeepRed;
    ui.allRedNum->outlineWidth = 3;
    ui.haveOpenCashTips =
        widgets::Label(have, "CashTips", "", {0, -130}, {700, 80}, 44, Palette::Ink);
    auto* withdraw = Action(
        widgets::Button(have, "Withdraw", "Art/Button_Red", {0, -290}, L::WideButton, "提现", 60),
        m, &RedEnvelopeManager::OpenCashTips);
    ui.haveOpenGetCashImg = withdraw->GetComponent<engine::Image>();
    // RefreshState shows this button only once a last withdrawal is known.
    ui.cashRecordBtn = Action(widgets::Button(have, "CashRecord", "", {0, -420}, {360, 80},
                                              "提现记录 ›", 42, kDeepRed),
                              m, &RedEnvelopeManager::OpenCashRecord)
                           ->gameObject();
    ui.cashRecordBtn->GetComponent<engine::Image>()->color = Color::Clear();
    Close(have, L::PanelSize, m, &RedEnvelopeManager::CloseRedEnvelope);

    // The flying amount.
    ui.getPacketEffectObj = widgets::Node(root, "GetEffect", {0, 0}, {600, 600});
    ui.getPacketEffectImgBg =
        widgets::Image(ui.getPacketEffectObj.Get(), "Burst", "Art/GoldExplode", {0, 0}, {600, 600});
    // A sibling of the burst and not its child: the burst's scaling leaves the amount's size
    // alone, and the amount can fly on after the burst has been hidden.
    ui.getPacketEffectText =
        widgets::Label(root, "GetEffectText", "", {0, 0}, {400, 120}, 90, Palette::Gold);

    // Too-low panel: its first child is what animates.
    ui.cashTips = widgets::Node(root, "CashTips", {0, 0}, kScreen);
    GameObject* low = Panel(ui.cashTips.Get(), "CashTipsObj", L::SmallPanelSize, Color::White());
    widgets::Label(low, "Title", "提现", {0, 220}, {700, 100}, L::TitleFont, kEnvelopeRed);
    ui.cashNoEnoughTips = widgets::Label(low, "Text", "", {0, 40}, {700, 200}, L::BodyFont);
    Action(widgets::Button(low, "Ok", "Art/Button_Red", {0, -200}, L::WideButton, "知道了", 56), m,
           &RedEnvelopeManager::CloseCashTips);

    // Withdrawal form.
    GameObject* form = Panel(root, "FillInfo", L::FormSize, Color::White());
    ui.fillInfo = form;
    widgets::Label(form, "Title", "提现", {0, 460}, {700, 100}, L::TitleFont, kEnvelopeRed);
    ui.fillInfoCashTips = widgets::Label(form, "CashTips", "", {0, 340}, {760, 80}, L::BodyFont);
    // Rows are 140 apart and boxes 100 high, so 40 stays free between them. A fourth row at -240
    // would reach down to -290 and overlap the submit button, whose top edge is at -260.
    ui.nameInput =
        Input(form, "Name", "xingming", "tishixingming", 180, RedEnvelopeManager::kNameLimit);
    ui.acountInput =
        Input(form, "Account", "zhanghao", "tishizhanghao", 40, RedEnvelopeManager::kAccountLimit);
    ui.phoneInput =
        Input(form, "Phone", "shouji", "tishishouji", -100, RedEnvelopeManager::kPhoneLimit);
    Action(widgets::Button(form, "Submit", "Art/Button_Red", {0, -330}, L::WideButton, "提交", 60),
           m, &RedEnvelopeManager::OnSubInfoHandle);
    Close(form, L::FormSize, m, &RedEnvelopeManager::CloseInfo);

    // Confirmation.
    GameObject* sub = Panel(root, "SubInfo", L::SmallPanelSize, Color::White());
    ui.SubInfo = sub;
    widgets::Label(sub, "Title", "提现申请已提交", {0, 220}, {700, 100}, L::TitleFont,
                   kEnvelopeRed);
    ui.acountText = widgets::Label(sub, "Account", "", {0, 80}, {740, 80}, L::BodyFont);
    ui.idText = widgets::Label(sub, "Id", "", {0, -20}, {740, 80}, 40);
    // The confirmation and the form share CloseInfo, so that method has to cope with either one
    // being on show.
    Action(widgets::Button(sub, "Ok", "Art/Button_Red", {0, -200}, L::WideButton, "好的", 56), m,
           &RedEnvelopeManager::CloseInfo);

    // Last withdrawal.
    GameObject* record = Panel(root, "CashRecord", L::SmallPanelSize, Color::White());
    ui.cashRecord = record;
    widgets::Label(record, "Title", "提现记录", {0, 220}, {700, 100}, L::TitleFont, kEnvelopeRed);
    ui.recordID = widgets::Label(record, "Id", "", {0, 100}, {740, 70}, 42);
    ui.recordDate = widgets::Label(record, "Date", "", {0, 20}, {740, 70}, 42);
    ui.recordCashNum = widgets::Label(record, "CashNum", "", {0, -60}, {740, 70}, 42);
    ui.recordInfoCashLimitTips = widgets::Label(record, "LimitTips", "", {0, -140}, {740, 70}, 36,
                                                Color(0.45f, 0.38f, 0.3f));
    Close(record, L::SmallPanelSize, m, &RedEnvelopeManager::CloseCashRecord);

    // Captions in the device language.
    const std::pair<const char*, const char*> captions[] = {
        {"WaitOpen/Open/Text", "kai"},
        {"HaveOpen/Title", "gongxihuode"},
        {"HaveOpen/GetCashTitle", "yicunru"},
        {"HaveOpen/Withdraw/Text", "tixian"},
        {"HaveOpen/CashRecord/Text", "tixianjilu"},
        {"CashTips/CashTipsObj/Title", "tixian"},
        {"CashTips/CashTipsObj/Ok/Text", "zhidaole"},
        {"FillInfo/Title", "tixian"},
        {"FillInfo/Submit/Text", "tijiao"},
        {"SubInfo/Title", "tijiaochenggong"},
        {"SubInfo/Ok/Text", "haode"},
        {"CashRecord/Title", "jilu"},
    };
    // Labels are looked up by object name from the root, so renaming an object above needs the
    // same change in the table. A path that is not found is skipped silently, and its label keeps
    // the text it was built with.
    for (const auto& [path, key] : captions)
        if (GameObject* caption = root->Find(path))
            if (auto* label = caption->GetComponent<engine::Text>()) Localized(label, key);

    holder->SetActive(true);  // Awake prepares the views (all hidden)
    root->SetActive(false);
    return m;
}

// Changes positions only, not which of the two is on show, and skips a reference that is empty.
// ShowHaveOneAnim reads the icon's place once, when its flight starts, so a move during that
// flight does not redirect it.
void PlaceOverlay(RedEnvelopeManager& manager, bool puzzle) {
    if (engine::GameObject* cash = manager.ui.getCash.Get())
        cash->transform().localPosition = puzzle ? L::PuzzleCashPos : L::HomeCashPos;
    if (engine::GameObject* icon = manager.ui.getAD.Get())
        icon->transform().localPosition = puzzle ? L::PuzzleIconPos : L::HomeIconPos;
}

}  // namespace redpacket
