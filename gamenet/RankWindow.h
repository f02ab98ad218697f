#pragma once
// The rankings: the overall and the weekly list from the game server, each kept for
// five minutes (by the time stored when it came) before it is asked for again.
//
// A reply is filed under the tab whose request it answers, not the tab shown when it
// comes; a stored time that does not read or lies in the future counts as stale.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "gamenet/GCData.h"
#include "ui/WindowBase.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine
namespace Tools::UI {
class UIScrollControl;
}

class RankWindow : public WindowBase {
public:
    static constexpr std::int64_t kDefaultPlayId = 32091180;
    static constexpr const char* RankTimeKey = "Rank_first_time";
    static constexpr const char* WeekRankTimeKey = "WeekRank_first_time";
    static constexpr float kRowHeight = 150;
    // The stored times' text form (local time).
    static constexpr const char* kTimeFormat = "%Y/%m/%d %H:%M:%S";

    using List = std::vector<GameNet::RankEntity>;

    // Set by the template.
    engine::Button* CloseBtn = nullptr;
    engine::Button* Rank = nullptr;
    engine::Button* WeekRank = nullptr;
    engine::Image* RankImage = nullptr;
    engine::Image* WeekRankImage = nullptr;
    std::shared_ptr<engine::Sprite> RankSwitch[2];  // [0] selected, [1] not selected
    engine::Resources::PrefabFactory ItemPrefab;
    Tools::UI::UIScrollControl* shopSv = nullptr;
    engine::Text* selfRankText = nullptr;  // optional: the player's own place

    std::int64_t PlayID = kDefaultPlayId;
    std::optional<List> rankList, weekRankList;  // none until a reply came
    int selfRank = 0;
    int rankType = 1;
    // The tab of each rank request in flight, oldest first.
    std::deque<int> requestedTabs;

    void OnInit() override;
    void OnShow() override;
    void OnShow(UIEventData* data) override;
    void OnDestroy() override;

    void RankHandler();
    void WeekRankHandler();
    void WindowClose();
    void OpenRank(int type);
    // True when the list of tab `type` is stale.
    bool TimeInterval(int type) const;
    void GCData_RankHandler(const GameNet::GCData_Rank& _data);
    void RankData();

    // Milliseconds since 1970 (UTC) for the freshness check; tests replace it.
    static void SetClock(std::function<std::int64_t()> clock);
    static std::int64_t Now();
    // The local time `ms` as stored text, and back; nothing when the text does not read.
    static std::string TimeText(std::int64_t ms);
    static std::optional<std::int64_t> ParseTimeText(const std::string& text);

    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);

private:
    std::optional<List>& ListOf(int type) { return type == 1 ? rankList : weekRankList; }
    static const char* TimeKeyOf(int type) { return type == 1 ? RankTimeKey : WeekRankTimeKey; }
    void FillRow(int index, engine::GameObject* row);
    int unansweredListener_ = 0;
};
