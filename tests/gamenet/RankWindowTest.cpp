/*
 * Drives the ranking window against the loopback server and checks when it asks for a list again,
 * which tab a reply lands on and what the rows show. The window takes its time from clockMs
 * through SetClock, so a test ages a list by adding milliseconds instead of waiting. The usual
 * cycle is Open, then Names or Requests to look at the outcome, then Close. The default responder
 * sends five 周 entries for rankType 2 and twelve 总 entries otherwise, so both names and sizes tell
 * the tabs apart. The closing test stands outside the fixture and checks window templates.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamenet/RankItem.h"
#include "gamenet/RankWindow.h"
#include "tests/LogCapture.h"
#include "tests/gamenet/GameServerSceneFixture.h"
#include "ui/PlayerHead.h"
#include "ui/UIScrollControl.h"

namespace {

using engine::Settings;

// A list of `n` entries named "<prefix>0", "<prefix>1", ...
std::string RankReply(const std::string& prefix, int n) {
    // An explicit array makes n = 0 dump as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    // The icon cycles through "0" to "7" while param falls from 200, so the ninth entry (i = 8)
    // has icon "0" and param 192.
    for (int i = 0; i < n; ++i)
        list.push_back({{"nickname", prefix + std::to_string(i)},
                        {"icon", std::to_string(i % 8)},
                        {"param", 200 - i},
                        {"rankType", 1}});
    // The outer braces become a JSON object because each inner pair starts with a string.
    return nlohmann::json{{"selfRank", 7}, {"rankList", list}}.dump();
}

class RankWindowTest : public gamenet_test::GameServerSceneFixture {
protected:
    void SetUp() override {
        GameServerSceneFixture::SetUp();
        // A clock of its own, so the frames the steps run do not move it.
        RankWindow::SetClock([this] { return clockMs; });
        // Each tab answers with its own list, so a reply filed under the wrong tab shows.
        server_->SetResponder([](const std::string&, const std::string& body) {
            // The body is JSON followed by four zero bytes, so those are cut off and just the JSON
            // is parsed.
            const auto request = nlohmann::json::parse(body.substr(0, body.size() - 4));
            return request.at("rankType") == 2 ? RankReply("周", 5) : RankReply("总", 12);
        });
    }
    void TearDown() override {
        // The clock lambda captures this fixture. Left in place, it would read a destroyed object
        // when a later test asks for the time.
        RankWindow::SetClock({});
        GameServerSceneFixture::TearDown();
    }

    // Settles after the open, so callers can read the rows and the request count straight away. A
    // window of another type comes back as null.
    RankWindow* Open() {
        auto* w = dynamic_cast<RankWindow*>(OpenWindow(WindowType::RankWindow));
        Settle();
        return w;
    }
    // The half second passes in the world and not on clockMs, so closing does not age the list.
    void Close(RankWindow* w) {
        w->WindowClose();
        Wait(0.5);
    }
    // In milliseconds. The lambda given to SetClock reads it on each call, so a change counts at
    // once.
    std::int64_t clockMs = kNoon;
    // Counts both tabs together, since they post to the same route and differ just in the body's
    // rankType.
    size_t Requests() const { return server_->Count("/rank"); }
    // The names the rows show, top first.
    static std::vector<std::string> Names(RankWindow* w) {
        std::vector<std::string> out;
        // A hidden list gives no names even if its rows still hold text, and an inactive row in a
        // shown list is skipped in the same way.
        if (!w->shopSv->gameObject()->activeSelf()) return out;
        for (const auto& child : w->shopSv->all_child_list)
            if (child.go->activeSelf())
                out.push_back(child.go->GetComponent<RankItem>()->PlayerName->text);
        return out;
    }
};

TEST_F(RankWindowTest, AListIsKeptForFiveMinutesByItsStoredTime) {
    RankWindow* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Requests(), 1u);
    EXPECT_EQ(server_->Hits()[0].body,
              R"({"userID":32091180,"rankType":1})" + std::string(4, '\0'));
    ASSERT_FALSE(Names(w).empty());
    EXPECT_EQ(Names(w)[0], "总0");
    EXPECT_TRUE(Settings::HasKey(RankWindow::RankTimeKey));
    Close(w);

    // 299 000 ms is one second short of the limit of 300 000.
    clockMs += 299 * 1000;
    // The result is dropped because reopening shows the same window object, which is why w is
    // still read below.
    Open();
    EXPECT_EQ(Requests(), 1u) << "still fresh at 4:59";
    EXPECT_EQ(Names(w)[0], "总0");
    Close(w);

    // Brings the age to exactly 300 000 ms, which pins the limit itself as stale. The player id
    // changes before the open to show that the request takes the current one.
    clockMs += 1000;
    GameplayConstants::PlayId = 77;
    Open();
    ASSERT_EQ(Requests(), 2u) << "stale at 5:00";
    EXPECT_EQ(server_->Hits()[1].body, R"({"userID":77,"rankType":1})" + std::string(4, '\0'));
}

// Opening asks for rankType 1 and the first week click for rankType 2. The two later clicks find
// both lists fresh, so the total stays at two requests.
TEST_F(RankWindowTest, SwitchingTabsAsksOncePerTabWhileFresh) {
    RankWindow* w = Open();
    ASSERT_TRUE(Click(w->WeekRank));
    Settle();
    EXPECT_EQ(Names(w), (std::vector<std::string>{"周0", "周1", "周2", "周3", "周4"}));
    // The selected tab shows RankSwitch[0] and the other one RankSwitch[1].
    EXPECT_EQ(w->WeekRankImage->sprite, w->RankSwitch[0]);
    EXPECT_EQ(w->RankImage->sprite, w->RankSwitch[1]);
    ASSERT_TRUE(Click(w->Rank));
    Settle();
    ASSERT_TRUE(Click(w->WeekRank));
    Settle();
    EXPECT_EQ(Requests(), 2u);
    EXPECT_EQ(w->RankImage->sprite, w->RankSwitch[1]);
}

TEST_F(RankWindowTest, AReplyIsFiledUnderTheTabThatAskedForIt) {
    // Opened without Open(), because its Settle would let the first reply in before the tab
    // changes.
    auto* w = dynamic_cast<RankWindow*>(OpenWindow(WindowType::RankWindow));
    ASSERT_TRUE(Click(w->WeekRank));  // before the overall list is in
    Settle();
    ASSERT_EQ(Requests(), 2u);
    ASSERT_TRUE(w->rankList && w->weekRankList);
    EXPECT_EQ(w->rankList->size(), 12u);
    EXPECT_EQ(w->weekRankList->size(), 5u);
    EXPECT_EQ(Names(w).front(), "周0");
    ASSERT_TRUE(Click(w->Rank));
    Settle();
    EXPECT_EQ(Names(w).front(), "总0");
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(RankWindowTest, AStoredTimeThatDoesNotReadOrLiesAheadIsStale) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    auto* w = dynamic_cast<RankWindow*>(OpenWindow(WindowType::RankWindow));
    Settle();
    // TimeInterval is asked directly for tab 2, whose stored time is WeekRankTimeKey. It returns
    // true for stale.
    struct Case {
        const char* name;
        std::string stored;  // "" leaves the key out
        bool stale;
    };
    // An absent key is not stale by itself. A time ahead of the clock is stale, so a clock that
    // was set back cannot keep a list alive for longer than five minutes.
    const std::vector<Case> cases = {
        {"absent", "", false},
        {"a minute ago", RankWindow::TimeText(clockMs - 60'000), false},
        {"five minutes ago", RankWindow::TimeText(clockMs - 300'000), true},
        {"an hour ahead", RankWindow::TimeText(clockMs + 3'600'000), true},
        {"not a time", "yesterday", true},
        {"trailing text", RankWindow::TimeText(clockMs) + "x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::DeleteKey(RankWindow::WeekRankTimeKey);
        if (!c.stored.empty()) Settings::SetString(RankWindow::WeekRankTimeKey, c.stored);
        EXPECT_EQ(w->TimeInterval(2), c.stale);
    }
}

TEST_F(RankWindowTest, RowsShowMedalsAlternatingBackgroundsAndAvatars) {
    server_->SetResponder([](const std::string&, const std::string&) {
        return R"({"rankList":[
            {"nickname":"甲","icon":"3","param":120},
            {"nickname":"乙","icon":"5","param":12.5},
            {"nickname":"丙","icon":"x","param":0},
            {"nickname":"丁","icon":"99","param":7}]})";
    });
    RankWindow* w = Open();
    ASSERT_EQ(w->shopSv->all_child_list.size(), 4u);
    std::vector<RankItem*> rows;
    for (const auto& child : w->shopSv->all_child_list)
        rows.push_back(child.go->GetComponent<RankItem>());
    // Rows count from zero: i = 0 shows place "1", a medal and BgSprites[1], while i = 3 shows
    // "4", no medal and BgSprites[0].
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->RankImage->gameObject()->activeSelf(), i < 3);
        if (i < 3) {
            EXPECT_EQ(rows[i]->RankImage->sprite, rows[i]->RankSprites[i]);
        }
        EXPECT_EQ(rows[i]->Bg->sprite, rows[i]->BgSprites[i % 2 == 0 ? 1 : 0]);
        EXPECT_EQ(rows[i]->RankText->text, std::to_string(i + 1));
    }
    EXPECT_EQ(rows[0]->Level->text, "120关");
    // A fractional param keeps its decimals, and a whole one prints without any.
    EXPECT_EQ(rows[1]->Level->text, "12.5关");
    EXPECT_EQ(rows[0]->PlayerName->text, "甲");
    const auto& heads = rows[0]->playerHead->HeadSprites;
    EXPECT_EQ(rows[0]->playerHead->Head->sprite, heads[3]);
    EXPECT_EQ(rows[1]->playerHead->Head->sprite, heads[5]);
    // Not a number, or past the avatar set: the row keeps the avatar it had.
    EXPECT_EQ(rows[2]->playerHead->Head->sprite, heads[0]);
    EXPECT_EQ(rows[3]->playerHead->Head->sprite, heads[0]);
}

TEST_F(RankWindowTest, AnEmptyOrAbsentListHidesTheList) {
    for (const char* reply : {R"({"rankList":[]})", R"({"selfRank":3})"}) {
        SCOPED_TRACE(reply);
        server_->SetResponder([reply](const std::string&, const std::string&) { return reply; });
        Settings::DeleteKey(RankWindow::RankTimeKey);
        auto* w =
            dynamic_cast<RankWindow*>(UIManager::Instance()->GetWindow(WindowType::RankWindow));
        // The stored time and the kept list are both dropped, so the second pass has to fetch its
        // own reply and cannot pass on the empty list of the first.
        if (w) w->rankList.reset();
        w = Open();
        // A value here means the reply was taken. A reply without rankList must still count as an
        // empty list, not as no list.
        ASSERT_TRUE(w->rankList.has_value());
        EXPECT_TRUE(w->rankList->empty());
        EXPECT_FALSE(w->shopSv->gameObject()->activeSelf());
        Close(w);
    }
}

TEST_F(RankWindowTest, TheHomeButtonOpensTheRankings) {
    // The flag is static and outlives the test, so it is cleared at the end. The short wait gives
    // the home screen frames to notice it before the click.
    GameplayConstants::isOpenRank = true;
    Wait(0.1);
    ASSERT_TRUE(Click(home->RankBtn));
    Wait(0.6);
    EXPECT_NE(ShownWindow(WindowType::RankWindow), nullptr);
    GameplayConstants::isOpenRank = false;
}

}  // namespace

namespace {

// Every window kind the home screen and the puzzle can open has its template.
TEST(GameWindowTemplatesTest, EveryWindowKindHasATemplate) {
    // Starts from no prefabs, so a template found below can come just from RegisterGameScenes. The
    // second clear keeps them from reaching later tests.
    engine::Resources::ClearPrefabs();
    app::RegisterGameScenes();
    // Walks the numeric values from WheelWindow to RankWindow, so a kind placed outside that range
    // in the enum is not checked.
    for (int kind = static_cast<int>(WindowType::WheelWindow);
         kind <= static_cast<int>(WindowType::RankWindow); ++kind) {
        const std::string path = UIManager::TemplatePath(static_cast<WindowType>(kind));
        EXPECT_TRUE(engine::Resources::HasPrefab(path)) << path;
    }
    engine::Resources::ClearPrefabs();
}

}  // namespace
