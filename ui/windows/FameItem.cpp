/*
 * Draws one row of the titles ladder. Show compares the title's id with the player's gradeId,
 * turns the result into a look number and uses that number to pick the row picture and the marker,
 * with matching text colours. Build creates the row and loads the pictures in the order of those
 * look numbers, so the two must stay in step.
 */
#include "ui/windows/FameItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "puzzle/FameObject.h"
#include "ui/ScaledText.h"
#include "ui/windows/Widgets.h"

namespace {

// The values index the Sprites vectors directly: changing their order means changing the three
// load lists in Build too.
enum Look { kReached = 0, kCurrent = 1, kLocked = 2 };

// A missing image, a set that is too short or a null sprite leaves the current picture as it is.
void Set(engine::Image* image, const FameItem::Sprites& sprites, int look) {
    if (image && look < static_cast<int>(sprites.size()) && sprites[static_cast<size_t>(look)])
        image->SetSprite(sprites[static_cast<size_t>(look)]);
}

// Layout of a row, from its centre; the row is the list's width.
struct Layout {
    // Ten units less than kHeight: rows 140 high placed every 150 leave a gap of 10 between them.
    static constexpr engine::Vector2 Size{840, FameItem::kHeight - 10};
    static constexpr engine::Vector2 BadgePos{-330, 0};
    static constexpr engine::Vector2 BadgeSize{120, 120};
    static constexpr engine::Vector2 FamePos{-100, 0};
    static constexpr engine::Vector2 FameSize{320, 100};
    static constexpr engine::Vector2 UnlockPos{140, 0};
    static constexpr engine::Vector2 UnlockSize{300, 80};
    static constexpr engine::Vector2 SignPos{360, 0};
    static constexpr engine::Vector2 SignSize{90, 90};
};

}  // namespace

void FameItem::Show(const FameObject& t, int gradeId, int famesNum,
                    std::shared_ptr<engine::Sprite> badgeSprite) {
    // A null badgeSprite keeps whatever picture the badge already has.
    if (badge && badgeSprite) badge->SetSprite(std::move(badgeSprite));
    const bool odd = t.id % 2 != 0;
    const Sprites& rows = odd ? stateSprites2 : stateSprites;
    std::string title, unlock;
    int look = kLocked;
    if (gradeId == famesNum) {
        // Every title reached.
        title = "<color=#DCA34E>" + t.fame + "</color>";
        look = kReached;
        Set(state, gradeId % 2 != 0 ? stateSprites2 : stateSprites, kReached);
        Set(sign, signSprites, kReached);
        engine::Log::Info("顶头" + std::to_string(gradeId));
    } else {
        // With gradeId 3, title 3 is the current one, title 2 is reached and title 4 is locked.
        if (t.id == gradeId) {
            title = "<color=#945E0E>" + t.fame + "</color>";
            // A levelId of 0 means there is no level to name, so the unlock text stays empty.
            unlock = t.levelId == 0
                         ? std::string()
                         : "<color=#945E0E>完成第" + std::to_string(t.levelId) + "关</color>";
            look = kCurrent;
        } else if (t.id < gradeId) {
            // A reached title leaves unlock empty, as its level no longer matters.
            title = "<color=#DCA34E>" + t.fame + "</color>";
            look = kReached;
        } else {
            title = "<color=#FFFFFF>" + t.fame + "</color>";
            unlock = "<color=#FFFFFF>完成第" + std::to_string(t.levelId) + "关</color>";
            look = kLocked;
        }
        Set(state, rows, look);
        Set(sign, signSprites, look);
    }
    if (fame) fame->text = title;
    // Written even when empty, which clears the text of a title shown earlier in the same row.
    if (fameUnlockLevelId) fameUnlockLevelId->text = unlock;
}

engine::GameObject* FameItem::Build(engine::World&, engine::GameObject* parent) {
    engine::Image* back =
        widgets::Image(parent, "FameItem", "Art/Fame/Row_Locked", {0, 0}, Layout::Size);
    auto* item = back->gameObject()->AddComponent<FameItem>();
    item->state = back;
    // Each path adds an entry even if its sprite is null, so later pictures keep their index; Set
    // skips the null ones.
    auto load = [](std::initializer_list<const char*> paths) {
        Sprites out;
        for (const char* p : paths) out.push_back(engine::Sprite::Load(p));
        return out;
    };
    item->stateSprites =
        load({"Art/Fame/Row_Reached", "Art/Fame/Row_Current", "Art/Fame/Row_Locked"});
    item->stateSprites2 =
        load({"Art/Fame/Row_Reached_Alt", "Art/Fame/Row_Current_Alt", "Art/Fame/Row_Locked_Alt"});
    item->signSprites =
        load({"Art/Fame/Sign_Reached", "Art/Fame/Sign_Current", "Art/Fame/Sign_Locked"});
    item->badge =
        widgets::Image(back->gameObject(), "Badge", "", Layout::BadgePos, Layout::BadgeSize);
    item->fame = widgets::Label(back->gameObject(), "Fame", "", Layout::FamePos, Layout::FameSize,
                                58, engine::Color::White(), engine::TextAnchor::MiddleLeft);
    item->fame->fontStyle = engine::FontStyle::Bold;
    item->fameUnlockLevelId =
        widgets::Label(back->gameObject(), "Unlock", "", Layout::UnlockPos, Layout::UnlockSize, 40,
                       engine::Color::White(), engine::TextAnchor::MiddleRight);
    ScaledText::AttachAll({item->fame, item->fameUnlockLevelId});
    item->sign = widgets::Image(back->gameObject(), "Sign", "", Layout::SignPos, Layout::SignSize);
    return back->gameObject();
}
