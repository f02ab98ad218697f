/*
 * Builds one row of the ranking list and fills it with a player's entry. Build creates the
 * widgets, loads the sprites and stores both in the component's fields, leaving the texts empty;
 * GetInfo then writes an entry into them and can run again on the same row. GetInfo checks each
 * widget for null, so a partly assembled row shows what it has. The two share a rule: the order in
 * which Build loads sprites is the order GetInfo indexes them.
 */
#include "gamenet/RankItem.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/PlayerHead.h"
#include "ui/windows/Widgets.h"

namespace {

// Sets both how many medals Build loads and how many top rows GetInfo gives one, so raising it
// needs further Medal_ sprites.
constexpr int kMedals = 3;
constexpr int kAvatars = 8;

// Layout of a row, from its centre; the row is the list's width.
struct Layout {
    static constexpr engine::Vector2 Size{840, RankItem::kHeight - 12};
    static constexpr engine::Vector2 MedalPos{-350, 0};
    static constexpr engine::Vector2 MedalSize{96, 104};
    static constexpr engine::Vector2 RankPos{-350, -8};  // on the medal's face
    static constexpr engine::Vector2 RankSize{110, 80};
    static constexpr engine::Vector2 HeadPos{-225, 0};
    static constexpr engine::Vector2 HeadSize{110, 110};
    static constexpr engine::Vector2 NamePos{0, 0};
    static constexpr engine::Vector2 NameSize{300, 80};
    static constexpr engine::Vector2 LevelPos{300, 0};
    static constexpr engine::Vector2 LevelSize{220, 80};
};

// Accepts text only if the whole of it is a number: "3" passes, while "3a", "+3" and empty text
// fail.
bool ParseDecimal(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// Fixed notation without a set precision gives the shortest exact form: 12.0 becomes "12" and
// 1000000.0 "1000000", with no exponent. A value too long for the buffer becomes "0".
std::string RankItem::PlainDecimal(double value) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

// Takes an index counted from 0: index 0 gets the first medal and the text "1", index 3 no medal
// and "4".
void RankItem::GetInfo(int index, const GameNet::RankEntity& _data) {
    if (RankImage) {
        const bool medal =
            index >= 0 && index < kMedals && index < static_cast<int>(RankSprites.size());
        // Set both ways, so a row refilled for a lower rank loses its old medal. The number is a
        // separate widget and stays visible.
        RankImage->gameObject()->SetActive(medal);
        if (medal) RankImage->SetSprite(RankSprites[static_cast<size_t>(index)]);
    }
    // Index 0 takes sprite 1, index 1 takes sprite 0, and so on in turn; with fewer than two
    // sprites the background is left alone.
    if (Bg && BgSprites.size() >= 2) Bg->SetSprite(BgSprites[index % 2 == 0 ? 1 : 0]);
    // Ranks are counted from 1 on screen.
    if (RankText) RankText->text = std::to_string(index + 1);
    if (Level) Level->text = PlainDecimal(_data.param) + "关";
    if (PlayerName) PlayerName->text = _data.nickname;
    int icon = 0;
    // An icon that is not a decimal number keeps the previous avatar.
    if (playerHead && ParseDecimal(_data.icon, icon)) playerHead->SetSprite(icon);
}

engine::GameObject* RankItem::Build(engine::World&, engine::GameObject* parent) {
    using widgets::Palette;
    engine::Image* back =
        widgets::Image(parent, "RankItem", "Art/Rank/Row_Even", {0, 0}, Layout::Size);
    auto* item = back->gameObject()->AddComponent<RankItem>();
    item->Bg = back;
    // GetInfo relies on this order: odd at 0, even at 1.
    item->BgSprites = {engine::Sprite::Load("Art/Rank/Row_Odd"),
                       engine::Sprite::Load("Art/Rank/Row_Even")};
    // Medal files count from 1 but the list from 0, so Medal_1 lands at index 0, the top rank.
    for (int i = 1; i <= kMedals; ++i)
        item->RankSprites.push_back(engine::Sprite::Load("Art/Rank/Medal_" + std::to_string(i)));
    item->RankImage = widgets::Image(back->gameObject(), "RankImage", "Art/Rank/Medal_1",
                                     Layout::MedalPos, Layout::MedalSize);
    item->RankText = widgets::Label(back->gameObject(), "RankText", "", Layout::RankPos,
                                    Layout::RankSize, 52, Palette::Ink);
    item->RankText->fontStyle = engine::FontStyle::Bold;

    engine::Image* head = widgets::Image(back->gameObject(), "PlayerHead", "Art/Rank/Avatar_0",
                                         Layout::HeadPos, Layout::HeadSize);
    item->playerHead = head->gameObject()->AddComponent<PlayerHead>();
    item->playerHead->Head = head;
    // Avatar files count from 0, so a sprite's position in the list equals the number in its name.
    for (int i = 0; i < kAvatars; ++i)
        item->playerHead->HeadSprites.push_back(
            engine::Sprite::Load("Art/Rank/Avatar_" + std::to_string(i)));

    item->PlayerName =
        widgets::Label(back->gameObject(), "PlayerName", "", Layout::NamePos, Layout::NameSize, 48,
                       Palette::Ink, engine::TextAnchor::MiddleLeft);
    item->Level =
        widgets::Label(back->gameObject(), "Level", "", Layout::LevelPos, Layout::LevelSize, 48,
                       Palette::Red, engine::TextAnchor::MiddleRight);
    item->Level->fontStyle = engine::FontStyle::Bold;
    return back->gameObject();
}
