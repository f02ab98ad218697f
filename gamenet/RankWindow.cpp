/*
 * Shows one of two ranking tabs, asking the server for a list when the tab has none in memory or
 * its stored time is stale. OnShow and the tab buttons lead to OpenRank, which either draws at
 * once through RankData or queues the tab in requestedTabs and sends a request. A reply or a
 * failure takes the front of that queue, so answers must come in the order of the requests.
 * RankData hands the list size to the scroll control, which calls back into FillRow for its rows.
 */
#include "gamenet/RankWindow.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "config/GameplayConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "gamenet/CGData.h"
#include "gamenet/GCHandler.h"
#include "gamenet/GameNetWorkManager.h"
#include "gamenet/RankItem.h"
#include "ui/UIManager.h"
#include "ui/UIScrollControl.h"
#include "ui/windows/ScrollList.h"
#include "ui/windows/Widgets.h"

namespace {

// Built on first use, so SetClock does not depend on the order in which statics are set up. An
// empty function stands for the real clock.
std::function<std::int64_t()>& Clock() {
    static std::function<std::int64_t()> clock;
    return clock;
}

// Layout on the 1080 x 1920 canvas (panel-centred).
struct Layout {
    static constexpr engine::Vector2 Panel{960, 1560};
    static constexpr engine::Vector2 ClosePos{410, 700};
    static constexpr engine::Vector2 TabSize{300, 110};
    static constexpr engine::Vector2 RankTabPos{-170, 560};
    static constexpr engine::Vector2 WeekTabPos{170, 560};
    static constexpr engine::Vector2 ListPos{0, -60};
    static constexpr engine::Vector2 ListSize{860, 1080};
    static constexpr engine::Vector2 BarPos{445, -60};
    static constexpr engine::Vector2 EmptyPos{0, -60};
    static constexpr engine::Vector2 SelfPos{0, -680};
};

}  // namespace

void RankWindow::SetClock(std::function<std::int64_t()> clock) {
    Clock() = std::move(clock);
}

std::int64_t RankWindow::Now() {
    return Clock() ? Clock()() : engine::Time::UnixTimeMillis();
}

std::string RankWindow::TimeText(std::int64_t ms) {
    // The text holds whole seconds, so the milliseconds are dropped: 1999 becomes 1, and reading
    // the text back gives 1000.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out << std::put_time(&local, kTimeFormat);
    return out.str();
}

// White space may follow the time but nothing else, so a valid time with a letter after it gives
// nothing.
std::optional<std::int64_t> RankWindow::ParseTimeText(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, kTimeFormat);
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;
    // -1 lets mktime work out whether summer time applies; the 0 from the initialiser would
    // misread times that fall in it.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(seconds) * 1000;
}

// The callbacks hold a Ref and look the window up on each call, because they may be called after
// the window is gone. The buttons must be set before this runs; a null one is skipped.
void RankWindow::OnInit() {
    engine::Ref<RankWindow> self(this);
    auto bind = [self](engine::Button* button, void (RankWindow::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (RankWindow* w = self.Get()) (w->*handler)();
            });
    };
    bind(CloseBtn, &RankWindow::WindowClose);
    bind(Rank, &RankWindow::RankHandler);
    bind(WeekRank, &RankWindow::WeekRankHandler);
    GameNet::GCHandler::AddHandler(GameNet::GCData_Rank::kKind, [self](const GameNet::GCData& d) {
        if (RankWindow* w = self.Get())
            w->GCData_RankHandler(dynamic_cast<const GameNet::GCData_Rank&>(d));
    });
    // A request that gets no reply gives up its place in the queue. Without this its tab could not
    // be asked for again, and a later reply would be filed under the wrong tab.
    unansweredListener_ =
        GameNet::GameNetWorkManager::unanswered.AddListener([self](const std::string& kind) {
            RankWindow* w = self.Get();
            if (w && kind == GameNet::GCData_Rank::kKind && !w->requestedTabs.empty())
                w->requestedTabs.pop_front();
        });
}

// The event is static and outlives the window, so the listener is taken out here; 0 means none was
// registered.
void RankWindow::OnDestroy() {
    if (unansweredListener_)
        GameNet::GameNetWorkManager::unanswered.RemoveListener(unansweredListener_);
}

void RankWindow::OnShow(UIEventData*) {
    OnShow();
}

void RankWindow::OnShow() {
    PlayID = GameplayConstants::PlayId > 0 ? GameplayConstants::PlayId : kDefaultPlayId;
    OpenRank(1);
}

void RankWindow::RankHandler() {
    if (rankType != 1) OpenRank(1);
}

void RankWindow::WeekRankHandler() {
    if (rankType != 2) OpenRank(2);
}

void RankWindow::WindowClose() {
    if (UIManager* ui = UIManager::Instance()) ui->HideWindow(WindowType::RankWindow);
}

void RankWindow::OpenRank(int type) {
    rankType = type;
    // The list lives in memory but its time is in the settings, so a fresh time left by an earlier
    // run is not enough: without a list the request is sent.
    if (ListOf(type) && !TimeInterval(type)) {
        RankData();
        return;
    }
    // One request per tab at a time: its reply fills the tab.
    if (std::find(requestedTabs.begin(), requestedTabs.end(), type) != requestedTabs.end()) return;
    GameNet::CGData_Rank request;
    request.userID = PlayID;
    request.rankType = type;
    // Queued before sending, so that a reply or failure raised inside SendMessage would find its
    // entry.
    requestedTabs.push_back(type);
    GameNet::GameNetWorkManager::SendMessage(request);
}

bool RankWindow::TimeInterval(int type) const {
    const char* key = TimeKeyOf(type);
    if (!engine::Settings::HasKey(key)) return false;  // "now": no time has passed
    const std::string text = engine::Settings::GetString(key);
    const std::optional<std::int64_t> stored = ParseTimeText(text);
    if (!stored) {
        engine::Log::Warning(std::string("RankWindow: stored time ") + key + " \"" + text +
                             "\" does not read; the list is stale");
        return true;
    }
    const std::int64_t elapsed = Now() - *stored;
    // A time ahead of now (the clock was set back) would keep the list for ever.
    if (elapsed < 0) return true;
    // OpenRankInterval is in minutes: a value of 5 gives 300000 ms, and a list exactly that old is
    // already stale.
    return static_cast<double>(elapsed) >= GameplayConstants::OpenRankInterval * 60 * 1000;
}

// Example: overall is asked for, then weekly, so the queue is {1, 2} and rankType is 2. The first
// reply takes 1, fills rankList and draws nothing; the second takes 2 and draws. With an empty
// queue the shown tab is used.
void RankWindow::GCData_RankHandler(const GameNet::GCData_Rank& _data) {
    int tab = rankType;
    if (!requestedTabs.empty()) {
        tab = requestedTabs.front();
        requestedTabs.pop_front();
    }
    engine::Settings::SetString(TimeKeyOf(tab), TimeText(Now()));
    // A reply without a list is stored as an empty list, not as none, so the tab counts as loaded
    // and is not asked for again until its time is stale.
    ListOf(tab) = _data.rankList.value_or(List{});
    selfRank = _data.selfRank;
    if (tab == rankType) RankData();
}

void RankWindow::RankData() {
    if (RankImage) RankImage->SetSprite(RankSwitch[rankType == 1 ? 0 : 1]);
    if (WeekRankImage) WeekRankImage->SetSprite(RankSwitch[rankType == 1 ? 1 : 0]);
    if (selfRankText)
        selfRankText->text = selfRank > 0 ? "我的排名：第" + std::to_string(selfRank) + "名"
                                          : std::string("我的排名：未上榜");
    const std::optional<List>& list = ListOf(rankType);
    if (!shopSv) return;
    // No list and an empty list look the same: the scroll area is hidden, which uncovers the empty
    // note behind it.
    const bool shown = list && !list->empty();
    shopSv->gameObject()->SetActive(shown);
    if (shopSv->scroll_bar) shopSv->scroll_bar->gameObject()->SetActive(shown);
    if (!shown) return;
    shopSv->OpenControl(ItemPrefab, static_cast<int>(list->size()), kRowHeight,
                        [this](int index, engine::GameObject* row) { FillRow(index, row); });
}

// Reads the list when the row is asked for and drops indexes out of range, since a shorter list
// may have arrived after the scroll control was opened.
void RankWindow::FillRow(int index, engine::GameObject* row) {
    const std::optional<List>& list = ListOf(rankType);
    RankItem* item = row ? row->GetComponent<RankItem>() : nullptr;
    if (!item || !list || index < 0 || index >= static_cast<int>(list->size())) return;
    item->GetInfo(index, (*list)[static_cast<size_t>(index)]);
}

engine::GameObject* RankWindow::Build(engine::World&, engine::GameObject* parent) {
    using widgets::Palette;
    auto frame = widgets::MakeWindowFrame(parent, "RankWindow", Layout::Panel, "排行榜");
    auto* window = frame.root->AddComponent<RankWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;
    window->CloseBtn =
        widgets::Button(frame.content, "Close", "Art/Icon_Close", Layout::ClosePos, {120, 120});
    window->RankSwitch[0] = engine::Sprite::Load("Art/Rank/Tab_On");
    window->RankSwitch[1] = engine::Sprite::Load("Art/Rank/Tab_Off");
    window->Rank = widgets::Button(frame.content, "Rank", "Art/Rank/Tab_On", Layout::RankTabPos,
                                   Layout::TabSize, "总榜", 56, Palette::Ink);
    window->WeekRank =
        widgets::Button(frame.content, "WeekRank", "Art/Rank/Tab_Off", Layout::WeekTabPos,
                        Layout::TabSize, "周榜", 56, Palette::Ink);
    window->RankImage = window->Rank->GetComponent<engine::Image>();
    window->WeekRankImage = window->WeekRank->GetComponent<engine::Image>();
    widgets::Label(frame.content, "Empty", "暂无排名", Layout::EmptyPos, {600, 80}, 48,
                   Palette::Ink);
    window->ItemPrefab = &RankItem::Build;
    window->shopSv = widgets::ScrollList(frame.content, "List", Layout::ListPos, Layout::ListSize,
                                         Layout::BarPos);
    // The list covers the empty note while it shows.
    widgets::Image(window->shopSv->gameObject(), "Back", "", {0, 0}, Layout::ListSize,
                   Palette::Parchment)
        ->gameObject()
        ->SetAsFirstSibling();
    window->selfRankText =
        widgets::Label(frame.content, "SelfRank", "", Layout::SelfPos, {800, 70}, 46, Palette::Red);
    window->shopSv->gameObject()->SetActive(false);
    return frame.root;
}
