// The game end to end on the real packed content: the binary's exit statuses and
// output, stored progress after autoplay, and screenshots of the key screens (kept in
// the build folder's screenshots/ for people to look at).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/SceneLayouts.h"
#include "config/GameplayConstants.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "fx/SettingPopup.h"
#include "fx/TextSizeRow.h"
#include "game/HomeScene.h"
#include "game/IdiomNotebook.h"
#include "game/LoginScene.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/SceneManager.h"
#include "puzzle/FillManager.h"
#include "puzzle/Generator.h"
#include "puzzle/Grid.h"
#include "puzzle/Idiom.h"
#include "puzzle/IdiomManager.h"
#include "puzzle/IdiomTable.h"
#include "puzzle/IdiomTableSource.h"
#include "puzzle/PinyinHint.h"
#include "puzzle/Word.h"
#include "support/TextSize.h"
#include "support/i18n/ChineseScript.h"
#include "tests/app/GreyPicture.h"
#include "tests/app/ScreenTestSupport.h"
#include "ui/UIEventData.h"
#include "ui/UIManager.h"
#include "ui/UIScrollControl.h"
#include "ui/windows/ADBubbleManager.h"
#include "ui/windows/BuyPropsWindow.h"
#include "ui/windows/DesktopAdOverlay.h"
#include "ui/windows/ExplainCharItem.h"
#include "ui/windows/ExplainItem.h"
#include "ui/windows/ExplainWindow.h"
#include "ui/windows/GameEndWindow.h"
#include "ui/windows/NotebookButton.h"
#include "ui/windows/NotebookItem.h"
#include "ui/windows/NotebookWindow.h"
#include "ui/windows/StrokeOrderView.h"
#include "ui/windows/UpgradeManager.h"
#include "ui/windows/Widgets.h"

namespace fs = std::filesystem;

namespace {

using screen_test::AdClosable;
using screen_test::AdOpen;
using screen_test::AdOverlay;
using screen_test::Click;
using screen_test::Colours;

const fs::path kBuild = IDIOM_BINARY_DIR;
const fs::path kGame = kBuild / "idiom";
const fs::path kContent = kBuild / "content";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the game binary with `args` (shell-quoted by the caller), an empty environment
// display, and captures both streams.
Outcome RunBinary(const std::string& args, const std::string& env = "DISPLAY= WAYLAND_DISPLAY=") {
    const fs::path dir = fs::temp_directory_path() / ("idiom-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "out.txt", err = dir / "err.txt";
    const std::string cmd = "env " + env + " '" + kGame.string() + "' " + args + " >'" +
                            out.string() + "' 2>'" + err.string() + "'";
    Outcome r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

bool HaveContent() {
    return fs::exists(kContent / "idioms.json");
}

TEST(GameSessionTest, ExitStatusesOfTheCommandLine) {
    // Folders and files the cases below point at.
    const fs::path dir = FreshDir("idiom-cases");
    fs::create_directories(dir / "store-is-folder" / "settings.sqlite");
    fs::create_directories(dir / "readonly");
    fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    std::ofstream(dir / "plainfile") << "x";
    const fs::path shot = dir / "shot.png";
    const std::string content = "--content '" + kContent.string() + "' ";
    auto data = [&](const std::string& name) { return "--data '" + (dir / name).string() + "'"; };

    struct Case {
        std::string args;
        int status;
        std::string mentions;  // in stderr, or in stdout for status 0
        bool needsContent = false;
        bool needsPermissions = false;  // permission bits do not stop the superuser
    };
    const std::vector<Case> cases = {
        {"--frobnicate", 2, "unknown option --frobnicate"},
        {"--headless --autoplay none", 2, "--autoplay"},
        {"--frames 1", 1, "no display"},
        {"--help", 0, "--autoplay LEVELS"},
        {"--headless --frames 1 --content /nonexistent " + data("nocontent"), 1,
         "no packed content"},
        {"--headless --frames 1 --ca-file '" + (dir / "missing.pem").string() + "'", 2,
         "--ca-file, " + (dir / "missing.pem").string() + ": No such file or directory"},
        {"--headless --frames 1 --ca-file '" + dir.string() + "'", 2, "it is a folder"},
        {"--headless --frames 1 " + content + data("plainfile"), 1,
         (dir / "plainfile").string() + " is not a folder", true},
        {"--headless --frames 1 " + content + data("store-is-folder"), 1,
         "settings.sqlite is a folder, not a file", true},
        {"--headless --frames 1 " + content + data("readonly"), 1,
         "the folder " + (dir / "readonly").string() + " is not writable", true, true},
        // A screenshot renders offscreen, so it needs neither a display nor --headless.
        {"--frames 2 --screenshot '" + shot.string() + "' " + content + data("shot"), 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        if (c.needsContent && !HaveContent()) continue;
        if (c.needsPermissions && ::geteuid() == 0) continue;
        const Outcome r = RunBinary(c.args);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        const std::string& text = c.status == 0 ? r.out : r.err;
        EXPECT_NE(text.find(c.mentions), std::string::npos) << text;
        // Only a second copy on the same folder is blamed on another copy.
        EXPECT_EQ(r.err.find("another copy"), std::string::npos) << r.err;
        if (c.status == 1 && c.mentions == "no display") {
            EXPECT_NE(r.err.find("--headless"), std::string::npos);
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        }
    }
    if (HaveContent()) {
        EXPECT_GT(fs::file_size(shot), 1000u);
    }
    fs::permissions(dir / "readonly", fs::perms::owner_all);
}

TEST(GameSessionTest, AutoplayThreeLevelsStoresTheProgress) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    const fs::path data = FreshDir("idiom-autoplay");
    const fs::path log = data / "game.log";
    Outcome r = RunBinary("--headless --autoplay 3 --seed 7 --content '" + kContent.string() +
                          "' --data '" + data.string() + "' --log '" + log.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    const std::regex line(R"(level (\d+): (\d+) idioms, (\d+) blanks, coins (\d+), lives (\d+))");
    std::istringstream lines(r.out);
    std::string text;
    int level = 0, coins = 1000;
    std::smatch m;
    std::string last;
    while (std::getline(lines, text)) {
        last = text;
        if (!std::regex_match(text, m, line)) continue;
        ++level;
        EXPECT_EQ(std::stoi(m[1]), level);
        const int idioms = std::stoi(m[2]);
        EXPECT_GE(idioms, 2);
        EXPECT_GE(std::stoi(m[3]), 1);
        coins += 4 * idioms;
        EXPECT_EQ(std::stoi(m[4]), coins);
        EXPECT_EQ(std::stoi(m[5]), 20 - level);
    }
    EXPECT_EQ(level, 3) << r.out;
    EXPECT_EQ(last, "autoplay: 3 levels");

    // The stored progress, read back as the next run would see it.
    ASSERT_TRUE(engine::Settings::Open((data / "settings.sqlite").string()));
    EXPECT_EQ(engine::Settings::GetInt(Main::LevelIdKey, -1), 3);
    for (int paid = 0; paid < 3; ++paid)
        EXPECT_EQ(engine::Settings::GetInt("num_level_" + std::to_string(paid), 1), 0);
    EXPECT_EQ(engine::Settings::GetInt("num_coins", -1), coins);
    // The next button after the third level entered (and paid) level 4.
    EXPECT_EQ(engine::Settings::GetInt("num_lives", -1), 16);
    EXPECT_EQ(engine::Settings::GetInt("num_boosters_Tips", -1), 0);  // the one hint
    EXPECT_TRUE(engine::Settings::HasKey("next_life_time"));
    engine::Settings::Close();

    std::ifstream logFile(log);
    std::stringstream logText;
    logText << logFile.rdbuf();
    EXPECT_NE(logText.str().find("home screen: first frame"), std::string::npos);

    // A second run continues from the stored level.
    Outcome again = RunBinary("--headless --autoplay 1 --content '" + kContent.string() +
                              "' --data '" + data.string() + "'");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(again.out.rfind("level 4: ", 0), 0u) << again.out;
}

// Twenty levels climb three rungs of the packed ladder (at 3, 8 and 15 completed
// levels): each promotion is confirmed and taken, and the rung is stored.
TEST(GameSessionTest, AutoplayTwentyLevelsTakesEveryPromotion) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    const fs::path data = FreshDir("idiom-autoplay20");
    Outcome r = RunBinary("--headless --autoplay 20 --seed 7 --content '" + kContent.string() +
                          "' --data '" + data.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("level 20: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("autoplay: 20 levels"), std::string::npos) << r.out;

    ASSERT_TRUE(engine::Settings::Open((data / "settings.sqlite").string()));
    EXPECT_EQ(engine::Settings::GetInt(Main::LevelIdKey, -1), 20);
    for (const char* part : {"character_head", "character_body", "fame"})
        EXPECT_EQ(engine::Settings::GetInt(std::string("Grade_") + part, -1), 3) << part;
    engine::Settings::Close();
}

// Out of lives after the first level, autoplay waits for the next life as a player
// would (the video first, which the stand-in ads never have), on the game clock, and
// plays on.
TEST(GameSessionTest, AutoplayWaitsForALifeAndPlaysOn) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    const fs::path data = FreshDir("idiom-autoplay-lives");
    ASSERT_TRUE(engine::Settings::Open((data / "settings.sqlite").string()));
    engine::Settings::SetInt("num_lives", 1);
    engine::Settings::Close();

    Outcome r = RunBinary("--headless --autoplay 2 --seed 7 --content '" + kContent.string() +
                          "' --data '" + data.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("level 1: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level 2: "), std::string::npos) << r.out;
    const std::regex summary(R"(autoplay: 2 levels \(waited (\d+) s of game time for 1 life\))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, summary)) << r.out;
    // A full countdown at most, plus the time given to the video.
    EXPECT_GT(std::stoi(m[1]), 0);
    EXPECT_LE(std::stoi(m[1]), 300 + 40);

    ASSERT_TRUE(engine::Settings::Open((data / "settings.sqlite").string()));
    EXPECT_EQ(engine::Settings::GetInt(Main::LevelIdKey, -1), 2);
    engine::Settings::Close();
}

// Where the screenshots are kept for people to look at.
fs::path ScreenshotDir() {
    const fs::path shots = kBuild / "screenshots";
    fs::create_directories(shots);
    return shots;
}

// A headless run on the packed content with a fresh data folder.
CommandLine HeadlessRun(const std::string& dataName) {
    CommandLine options;
    options.headless = true;
    options.content = kContent.string();
    options.data = FreshDir(dataName).string();
    return options;
}

// A headless session on the packed content whose run the test's steps end, its boot
// screen shot to shots/boot.png.
void StartStepRun(app::GameSession& session, const std::string& dataName, const fs::path& shots,
                  int seed) {
    CommandLine options = HeadlessRun(dataName);
    options.screenshot = (shots / "boot.png").string();
    options.frames = 1000000;
    options.seed = seed;
    std::ostringstream out, err;
    ASSERT_FALSE(session.Start(options, kGame.string(), out, err)) << err.str();
}

TEST(GameSessionTest, ScreenshotsOfBootHomePuzzleAndLevelEnd) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    const fs::path shots = ScreenshotDir();
    CommandLine options = HeadlessRun("idiom-shots");
    options.autoplay = 1;
    options.screenshot = (shots / "boot.png").string();
    options.frames = 3;
    options.seed = 3;

    std::ostringstream out, err;
    app::GameSession session;
    ASSERT_FALSE(session.Start(options, kGame.string(), out, err)) << err.str();

    screen_test::ScreenTour tour(session, shots);
    long long consentFrame = -1, homeFrame = -1, puzzleFrame = -1, endFrame = -1;
    bool splashSeen = false;
    while (session.Frame()) {
        if (session.frame() == 3) tour.pictures["boot"] = session.renderer().ReadPixels();
        SceneManager* screens = SceneManager::Instance();
        // The consent panel covers the home screen until autoplay accepts it.
        // The start splash covers it first; autoplay closes it.
        splashSeen = splashSeen || AdOpen(session);
        if (consentFrame < 0 && splashSeen && !AdOpen(session) &&
            session.world().FindObjectOfType<LoginScene>())
            consentFrame = session.frame();
        if (consentFrame > 0 && session.frame() == consentFrame + 10) tour.Shoot("consent");
        if (homeFrame < 0 && screens->mainScene && session.frame() > consentFrame + 10 &&
            !session.world().FindObjectOfType<LoginScene>())
            homeFrame = session.frame();
        if (homeFrame > 0 && session.frame() == homeFrame + 10) tour.Shoot("home");
        FillManager* fill = FillManager::Instance;
        if (puzzleFrame < 0 && screens->puzzleScreen &&
            screens->puzzleScreen->activeInHierarchy() && fill && fill->curSelectedGrids)
            puzzleFrame = session.frame();
        if (puzzleFrame > 0 && session.frame() == puzzleFrame + 90) tour.Shoot("puzzle");
        UIManager* ui = UIManager::Instance();
        WindowBase* end = ui ? ui->GetWindow(WindowType::GameEndWindow) : nullptr;
        if (endFrame < 0 && end && end->gameObject()->activeInHierarchy())
            endFrame = session.frame();
        if (endFrame > 0 && session.frame() == endFrame + 75) tour.Shoot("level_end");
        ASSERT_LT(session.frame(), 20000) << "autoplay did not finish";
    }
    EXPECT_EQ(session.Finish(), 0) << out.str();

    EXPECT_TRUE(fs::exists(shots / "boot.png"));
    tour.ExpectPictures(5);
    // Each screen looks different from the others.
    tour.ExpectAllDifferent();
}

// Every popup reachable from the screens, opened the way the player opens it (or
// directly where only a later feature opens it), one picture each.
TEST(GameSessionTest, ScreenshotsOfThePopups) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    const fs::path shots = ScreenshotDir();
    app::GameSession session;
    StartStepRun(session, "idiom-popups", shots, 3);
    if (::testing::Test::HasFatalFailure()) return;

    auto ui = [] { return UIManager::Instance(); };
    auto home = [] { return SceneManager::Instance()->mainScene.Get(); };
    GameEndWindowData endData;
    screen_test::ScreenTour tour(session, shots);
    using Step = screen_test::ScreenTour::Step;
    const auto always = [] { return true; };
    std::string longExpl, longGloss;  // the longest texts shown, below
    std::vector<Step> steps = screen_test::StepsToHome(session);
    steps.insert(steps.end(), {
        {always, 10, [&] { Click(home()->setting); }},
        {always, 20, [&] { tour.Shoot("settings"); }},
        {always, 0, [&] { home()->settingPopup->SetActive(false); }},
        {always, 5, [&] { Click(home()->start); }},
        {[] { return IdiomManager::Instance && IdiomManager::Instance->GetLevel(); }, 120,
         [&] { ui()->ShowWindow(WindowType::BuyPropsWindow); }},
        {always, 40, [&] { tour.Shoot("buy_props"); }},
        {always, 0, [&] { ui()->HideWindow(WindowType::BuyPropsWindow); }},
        {always, 30, [&] { ui()->ShowWindow(WindowType::BuyLivesWindow); }},
        {always, 40, [&] { tour.Shoot("buy_lives"); }},
        {always, 0, [&] { ui()->HideWindow(WindowType::BuyLivesWindow); }},
        {always, 30,
         [&] {
             endData.idioms = IdiomManager::Instance->GetWords();
             ui()->ShowWindow(WindowType::GameEndWindow, &endData);
         }},
        {always, 100,
         [&] {
             auto* end = dynamic_cast<GameEndWindow*>(ui()->GetWindow(WindowType::GameEndWindow));
             ASSERT_TRUE(end && !end->explainItems.empty());
             Click(end->explainItems[0]->ExplainItemClick);
         }},
        {always, 40, [&] { tour.Shoot("explain"); }},
        // Stroke order: the first character well on its way, the second just begun.
        {always, 0,
         [&] {
             auto* w = dynamic_cast<ExplainWindow*>(ui()->GetWindow(WindowType::ExplainWindow));
             ASSERT_TRUE(w && w->charsText.size() > 1);
             Click(w->charsText[0]->CharClick);
         }},
        {always, 70,
         [&] {
             auto* w = dynamic_cast<ExplainWindow*>(ui()->GetWindow(WindowType::ExplainWindow));
             Click(w->charsText[1]->CharClick);
             EXPECT_TRUE(w->charsText[0]->Strokes->playing());
         }},
        {always, 20,
         [&] {
             tour.Shoot("explain_strokes");
             auto* w = dynamic_cast<ExplainWindow*>(ui()->GetWindow(WindowType::ExplainWindow));
             EXPECT_TRUE(w->charsText[1]->Strokes->showing());
         }},
        // The same window with the longest texts the content build lets through.
        {always, 0,
         [&] {
             auto* end = dynamic_cast<GameEndWindow*>(ui()->GetWindow(WindowType::GameEndWindow));
             IdiomText& entry = IdiomManager::Instance->Generator->idioms.idioms.at(
                 static_cast<size_t>(end->explainItems[0]->idiomId));
             longExpl.clear();
             for (size_t i = 0; i < TempIdiom::kMaxExplChars; ++i)
                 longExpl += i % 15 == 14 ? "。" : (i % 5 == 4 ? "，" : "长");
             longGloss.clear();
             while (longGloss.size() + 9 <= TempIdiom::kMaxGlossChars) longGloss += "longest; ";
             // The table's texts are views: these strings outlive the window's use.
             entry.expl = longExpl;
             entry.source = "《长长长长长长长长·长长长长长长》长长长长长长长长长长长长长";
             entry.gloss = longGloss;
             ui()->HideWindow(WindowType::ExplainWindow);
         }},
        {always, 40,
         [&] {
             auto* end = dynamic_cast<GameEndWindow*>(ui()->GetWindow(WindowType::GameEndWindow));
             Click(end->explainItems[0]->ExplainItemClick);
         }},
        {always, 40, [&] { tour.Shoot("explain_long"); }},
        {always, 0,
         [&] {
             ui()->HideWindow(WindowType::ExplainWindow);
             ui()->HideWindow(WindowType::GameEndWindow);
         }},
        {always, 30, [&] { ui()->ShowWindow(WindowType::CongratulationsWindow); }},
        {always, 200, [&] { tour.Shoot("congratulations"); }},
    });

    tour.Run(steps, 5000);
    session.Finish();

    tour.ExpectPictures(7);
    tour.ExpectAllDifferent();
}

// The settings popup's script switch, then the board, the level-end window and the
// explanation in traditional characters; the idioms show the table's own forms.
TEST(GameSessionTest, ScreenshotsInTraditionalCharacters) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    using MorvikGames::i18n::ChineseScript;
    const fs::path shots = ScreenshotDir();
    app::GameSession session;
    StartStepRun(session, "idiom-traditional", shots, 5);
    if (::testing::Test::HasFatalFailure()) return;

    auto ui = [] { return UIManager::Instance(); };
    auto home = [] { return SceneManager::Instance()->mainScene.Get(); };
    auto table = [] { return &IdiomManager::Instance->Generator->idioms.idioms; };
    GameEndWindowData endData;
    screen_test::ScreenTour tour(session, shots);
    using Step = screen_test::ScreenTour::Step;
    const auto always = [] { return true; };
    std::vector<Step> steps = screen_test::StepsToHome(session);
    steps.insert(steps.end(), {
        {always, 10, [&] { Click(home()->setting); }},
        {always, 20,
         [&] {
             auto* popup = home()->settingPopup->GetComponent<SettingPopup>();
             ASSERT_NE(popup, nullptr);
             Click(popup->TraditionalBtn.Get());
         }},
        {always, 20,
         [&] {
             EXPECT_TRUE(ChineseScript::Traditional());
             EXPECT_EQ(engine::Settings::GetInt(ChineseScript::kSettingKey), 1);
             tour.Shoot("settings_traditional");
         }},
        {always, 0, [&] { home()->settingPopup->SetActive(false); }},
        {always, 5, [&] { Click(home()->start); }},
        {[] { return IdiomManager::Instance && IdiomManager::Instance->GetLevel(); }, 120,
         [&] {
             // Every shown cell carries its idiom's traditional character from the table.
             int differing = 0;
             for (const auto& idiom : IdiomManager::Instance->GetWords()) {
                 const std::u16string trad =
                     ToUtf16(table()->at(static_cast<size_t>(idiom->wordData->id)).trad);
                 ASSERT_EQ(trad.size(), idiom->grids.size()) << idiom->wordData->word;
                 for (size_t k = 0; k < trad.size(); ++k) {
                     const Grid* cell = idiom->grids[k];
                     if (cell->isSpaceGrid || cell->idioms.back() != idiom.get()) continue;
                     EXPECT_EQ(cell->word->text, ToUtf8(trad[k]));
                     differing += cell->word->text != cell->wordChar;
                 }
             }
             EXPECT_GT(differing, 0) << "level 1 shows some character that differs";
             tour.Shoot("puzzle_traditional");
         }},
        {always, 0,
         [&] {
             endData.idioms = IdiomManager::Instance->GetWords();
             ui()->ShowWindow(WindowType::GameEndWindow, &endData);
         }},
        {always, 100,
         [&] {
             auto* end = dynamic_cast<GameEndWindow*>(ui()->GetWindow(WindowType::GameEndWindow));
             ASSERT_TRUE(end && !end->explainItems.empty());
             const ExplainItem* first = end->explainItems[0];
             EXPECT_EQ(first->Word->text,
                       std::string(table()->at(static_cast<size_t>(first->idiomId)).trad));
             tour.Shoot("level_end_traditional");
             Click(end->explainItems[0]->ExplainItemClick);
         }},
        {always, 40, [&] { tour.Shoot("explain_traditional"); }},
    });

    tour.Run(steps, 5000);
    session.Finish();
    ChineseScript::Reset();

    tour.ExpectPictures(4);
    tour.ExpectAllDifferent();
}

// Every rung's character and badge in a grid over the whole canvas.
void RungSheet(engine::GameObject& canvas) {
    const UpgradeManager* ladder = UpgradeManager::Instance();
    ASSERT_NE(ladder, nullptr);
    engine::GameObject* sheet = widgets::Node(&canvas, "RungSheet", {0, 0}, {1080, 1920});
    widgets::Image(sheet, "Back", "", {0, 0}, {1080, 1920}, widgets::Palette::Parchment);
    constexpr int kColumns = 6;
    constexpr float kCellW = 180, kCellH = 290, kScale = 0.36f;
    const int rungs = static_cast<int>(ladder->FameObjects.size());
    for (int r = 0; r < rungs; ++r) {
        const engine::Vector2 at{-450 + kCellW * (r % kColumns), 800 - kCellH * (r / kColumns)};
        widgets::Character figure = widgets::MakeCharacter(sheet, "Rung", at, kScale);
        figure.head->SetSprite(ladder->GetUpgradeSprite(UpgradeManager::kHead, r));
        figure.body->SetSprite(ladder->GetUpgradeSprite(UpgradeManager::kBody, r));
        widgets::Image(sheet, "Badge", "", {at.x - 55, at.y - 120}, {60, 60})
            ->SetSprite(ladder->GetUpgradeSprite(UpgradeManager::kFame, r));
        widgets::Label(sheet, "Title", ladder->GetFame(r), {at.x + 20, at.y - 120}, {120, 50}, 30);
    }
}

// The title ladder's screens and the ad bubble: the home screen at two rungs, the
// titles window scrolled to the player's rung, the promotion window, the bubble's
// reward window, the bubble over the board, and every rung side by side.
TEST(GameSessionTest, ScreenshotsOfTheTitlesAndTheAdBubble) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    const fs::path shots = ScreenshotDir();
    app::GameSession session;
    StartStepRun(session, "idiom-titles", shots, 5);
    if (::testing::Test::HasFatalFailure()) return;

    auto ui = [] { return UIManager::Instance(); };
    auto home = [] { return SceneManager::Instance()->mainScene.Get(); };
    // Completed levels, promoted as the congratulations window's confirm does.
    auto promoteTo = [&](int levelId) {
        Main::instance->levelId = levelId;
        Main::instance->reallevelId = levelId + 1;
        Main::instance->Upgrade();
        home()->UpdateShow();
    };
    AdBubbleWindowData livesBubble(AdBubbleType::lives);
    screen_test::ScreenTour tour(session, shots);
    using Step = screen_test::ScreenTour::Step;
    const auto always = [] { return true; };
    std::vector<Step> steps = screen_test::StepsToHome(session);
    steps.insert(steps.end(), {
        {always, 20, [&] { tour.Shoot("home_rung_0"); }},
        {always, 0, [&] { promoteTo(240); }},
        {always, 60, [&] { tour.Shoot("home_rung_13"); }},
        {always, 0, [&] { Click(home()->FameBtn); }},
        {always, 60, [&] { tour.Shoot("titles"); }},
        {always, 0, [&] { ui()->HideWindow(WindowType::FameWindow); }},
        {always, 30,
         [&] {
             Main::instance->levelId = 1360;
             Main::instance->CheckUpgrade();
         }},
        {always, 60, [&] { tour.Shoot("promotion"); }},
        {always, 0,
         [&] {
             auto* promotion = ui()->GetWindow(WindowType::UpgradeWindow);
             ASSERT_TRUE(promotion && promotion->gameObject()->activeInHierarchy());
             ui()->HideWindow(WindowType::UpgradeWindow);
         }},
        {always, 30, [&] { ui()->ShowWindow(WindowType::AdBubbleWindow, &livesBubble); }},
        {always, 60, [&] { tour.Shoot("ad_bubble"); }},
        {always, 0, [&] { ui()->HideWindow(WindowType::AdBubbleWindow); }},
        {always, 30,
         [&] {
             // A later level, with enough blanks for every state at once (set on the
             // controller, so no title promotion comes first).
             Main::instance->levelId = 999;
             Main::instance->reallevelId = 1000;
             Click(home()->start);
         }},
        {[] { return ADBubbleManager::Instance() != nullptr; }, 120,
         [&] {
             for (int level = 0; level < 3; ++level) ADBubbleManager::Instance()->ShowBubble();
         }},
        {always, 20, [&] { tour.Shoot("puzzle_bubble"); }},
        // Every rung side by side, for the art's consistency.
        {always, 30, [&] { RungSheet(*ui()->gameObject()->parent()); }},
        {always, 10, [&] { tour.Shoot("rungs"); }},
    });

    tour.Run(steps, 5000);
    session.Finish();

    tour.ExpectPictures(7);
    tour.ExpectAllDifferent();
}

// The idiom notebook as a player finds it after some play: the count on its home
// button, the list, a search by pinyin, and a row's explanation over the list.
TEST(GameSessionTest, ScreenshotsOfTheIdiomNotebook) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    const fs::path shots = ScreenshotDir();
    app::GameSession session;
    StartStepRun(session, "idiom-notebook", shots, 3);
    if (::testing::Test::HasFatalFailure()) return;

    auto window = [] {
        return dynamic_cast<NotebookWindow*>(
            UIManager::Instance()->GetWindow(WindowType::NotebookWindow));
    };
    screen_test::ScreenTour tour(session, shots);
    using Step = screen_test::ScreenTour::Step;
    const auto always = [] { return true; };
    std::vector<Step> steps = screen_test::StepsToHome(
        session, [] { return Main::instance && IdiomNotebook::Instance(); },
        [&] {
            // The whole row of round buttons, the notebook's among them.
            GameplayConstants::isOpenWheel = true;
            GameplayConstants::isOpenRank = true;
            // Six idioms a level over the first twenty levels.
            const IdiomTable& table = IdiomTableSource::Current();
            for (int id = 0; id < 120 && id < static_cast<int>(table.idioms.size()); ++id)
                IdiomNotebook::Instance()->Add(
                    id, std::string(table.idioms[static_cast<size_t>(id)].word), 1 + id / 6);
        });
    steps.insert(steps.end(), {
        {always, 20, [&] { tour.Shoot("home_notebook"); }},
        {always, 0, [&] { Click(session.world().FindObjectOfType<NotebookButton>()); }},
        {always, 60,
         [&] {
             ASSERT_NE(window(), nullptr);
             EXPECT_EQ(window()->Shown().size(), 120u);
             tour.Shoot("notebook");
         }},
        {always, 0, [&] { window()->search->SetText("yī"); }},
        {always, 10,
         [&] {
             EXPECT_FALSE(window()->Shown().empty());
             EXPECT_LT(window()->Shown().size(), 120u);
             tour.Shoot("notebook_search");
         }},
        {always, 0,
         [&] { Click(window()->list->all_child_list.at(0).go->GetComponent<NotebookItem>()); }},
        {always, 60, [&] { tour.Shoot("notebook_explain"); }},
    });

    tour.Run(steps, 5000);
    session.Finish();
    GameplayConstants::isOpenWheel = false;
    GameplayConstants::isOpenRank = false;

    tour.ExpectPictures(4);
    tour.ExpectAllDifferent();
}

// The desktop network as a player meets it: the splash at start, the banner under the
// puzzle, a reward video counting down and then offering its close button.
TEST(GameSessionTest, ScreenshotsOfTheDesktopAds) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    const fs::path shots = ScreenshotDir();
    app::GameSession session;
    StartStepRun(session, "idiom-ads", shots, 3);
    if (::testing::Test::HasFatalFailure()) return;

    auto home = [] { return SceneManager::Instance()->mainScene.Get(); };
    screen_test::ScreenTour tour(session, shots);
    using Step = screen_test::ScreenTour::Step;
    const auto always = [] { return true; };
    const int tipsBefore = 1;  // the stored hint count of a fresh player
    const std::vector<Step> steps = {
        {[&] { return session.world().FindObjectOfType<HomeScene>() != nullptr; }, 5,
         [&] {
             HomeScene* boot = session.world().FindObjectOfType<HomeScene>();
             Click(boot->privacyToggle);
             Click(boot->playButton);
         }},
        {[&] { return AdOpen(session); }, 30, [&] { tour.Shoot("ad_splash"); }},
        {[&] { return AdClosable(session); }, 2, [&] { Click(AdOverlay(session)->closeButton); }},
        {always, 10,
         [&] {
             LoginScene* login = session.world().FindObjectOfType<LoginScene>();
             ASSERT_NE(login, nullptr);
             Click(login->privacyToggle);
             Click(login->confirmButton);
         }},
        {always, 10, [&] { Click(home()->start); }},
        {[] { return IdiomManager::Instance && IdiomManager::Instance->GetLevel(); }, 120,
         [&] {
             ASSERT_TRUE(AdOverlay(session)->banner->activeInHierarchy());
             tour.Shoot("ad_banner");
             UIManager::Instance()->ShowWindow(WindowType::BuyPropsWindow);
         }},
        {always, 40,
         [&] {
             auto* w = dynamic_cast<BuyPropsWindow*>(
                 UIManager::Instance()->GetWindow(WindowType::BuyPropsWindow));
             ASSERT_NE(w, nullptr);
             Click(w->adBuyBtn);
             ASSERT_TRUE(AdOpen(session));
         }},
        {always, 60,
         [&] {
             EXPECT_FALSE(AdClosable(session));
             tour.Shoot("ad_countdown");
         }},
        {[&] { return AdClosable(session); }, 5, [&] { tour.Shoot("ad_close"); }},
        {always, 0,
         [&] {
             Click(AdOverlay(session)->closeButton);
             EXPECT_FALSE(AdOpen(session));
             EXPECT_EQ(engine::Settings::GetInt("num_boosters_Tips"), tipsBefore + 1);
         }},
    };

    tour.Run(steps, 5000);
    session.Finish();
    GameplayConstants::isOpenWheel = false;
    GameplayConstants::isOpenRank = false;

    tour.ExpectPictures(4);
    EXPECT_NE(tour.pictures["ad_countdown"], tour.pictures["ad_close"]);
}

// Writes the frame in colour and in grey (as a player without colour vision sees it).
void ShootInGrey(screen_test::ScreenTour& tour, app::GameSession& session, const fs::path& shots,
                 const std::string& name) {
    tour.Shoot(name);
    EXPECT_TRUE(screen_test::WritePng(shots / (name + "_grey.png"), session.renderer().Width(),
                                      session.renderer().Height(),
                                      screen_test::ToGrey(tour.pictures[name])));
}

// The text-size row of the settings, a board with a cell in every state (in colour and
// in grey), and the explanation window at extra large with the packed table's longest
// texts, which must stay inside the panel.
TEST(GameSessionTest, ScreenshotsOfTextSizeAndCellStates) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    const fs::path shots = ScreenshotDir();
    app::GameSession session;
    StartStepRun(session, "idiom-text-size", shots, 3);
    if (::testing::Test::HasFatalFailure()) return;

    auto ui = [] { return UIManager::Instance(); };
    auto home = [] { return SceneManager::Instance()->mainScene.Get(); };
    screen_test::ScreenTour tour(session, shots);
    using Step = screen_test::ScreenTour::Step;
    const auto always = [] { return true; };
    ExplainWindowData explainData{0};
    GameEndWindowData endData;
    std::string longestWord;
    std::vector<Step> steps = screen_test::StepsToHome(session);
    steps.insert(steps.end(), {
        {always, 10, [&] { Click(home()->setting); }},
        {always, 20,
         [&] {
             auto* row = home()->settingPopup->GetComponentInChildren<TextSizeRow>();
             ASSERT_NE(row, nullptr);
             Click(row->options[2].button);  // extra large, as the player picks it
         }},
        {always, 5,
         [&] {
             EXPECT_EQ(TextSize::Current(), TextSize::Size::ExtraLarge);
             tour.Shoot("settings_text_size");
         }},
        {always, 0, [&] { home()->settingPopup->SetActive(false); }},
        {always, 5, [&] { Click(home()->FameBtn); }},
        {always, 60, [&] { tour.Shoot("titles_extra_large"); }},
        {always, 0, [&] { ui()->HideWindow(WindowType::FameWindow); }},
        {always, 30,
         [&] {
             // A later level, with enough blanks for every state at once (set on the
             // controller, so no title promotion comes first).
             Main::instance->levelId = 999;
             Main::instance->reallevelId = 1000;
             Click(home()->start);
         }},
        {[] { return IdiomManager::Instance && IdiomManager::Instance->GetLevel(); }, 120,
         [&] {
             FillManager* fill = FillManager::Instance;
             std::vector<Grid*> blanks = fill->selectedGrids;
             ASSERT_GE(blanks.size(), 4u);
             // A right tile (not judged while its idiom has open blanks), a wrong one.
             Grid* placed = blanks[0];
             Grid* wrong = blanks[1];
             placed->SetFill(placed->id, placed->wordChar);
             wrong->SetFill(blanks[2]->id, "错");
             wrong->SetFillFail();
             fill->ChangeSelected(blanks[2]);
             // One shown idiom as solved.
             for (Grid* cell : IdiomManager::Instance->nodesShow)
                 if (!cell->isSpaceGrid && cell->state == GridState::Static) {
                     cell->SetState(GridState::Success, false);
                     break;
                 }
         }},
        {always, 60,
         [&] {
             std::set<GridState> states;
             for (Grid* cell : IdiomManager::Instance->nodesShow) states.insert(cell->state);
             EXPECT_EQ(states.size(), 6u) << "every state on the board";
             ShootInGrey(tour, session, shots, "board_states");
         }},
        {always, 5,
         [&] {
             endData.idioms = IdiomManager::Instance->GetWords();
             ui()->ShowWindow(WindowType::GameEndWindow, &endData);
         }},
        // Passing level 1000 earns a title: the promotion comes over the level end.
        {always, 100,
         [&] {
             tour.Shoot("promotion_extra_large");
             ui()->HideWindow(WindowType::UpgradeWindow);
         }},
        {always, 40,
         [&] {
             tour.Shoot("level_end_extra_large");
             auto* end = dynamic_cast<GameEndWindow*>(ui()->GetWindow(WindowType::GameEndWindow));
             ASSERT_TRUE(end && !end->explainItems.empty());
             for (ExplainItem* item : end->explainItems) {
                 if (!item->gameObject()->activeInHierarchy()) continue;
                 EXPECT_LE(item->Word->preferredWidth(), item->Word->LocalRect().width);
                 EXPECT_GT(item->Word->fontSize, 64.0f);
             }
             Click(end->explainItems[0]->ExplainItemClick);
         }},
        // The entry of the packed table that needs the most room at this size.
        {always, 5,
         [&] {
             auto* w = dynamic_cast<ExplainWindow*>(ui()->GetWindow(WindowType::ExplainWindow));
             ASSERT_NE(w, nullptr);
             const auto& table = IdiomManager::Instance->Generator->idioms.idioms;
             float most = 0;
             for (size_t id = 0; id < table.size(); ++id) {
                 const TempIdiom record = table[id].ToRecord();
                 w->Explain->text = ExplainWindow::ExplainText(record);
                 w->Gloss->text = record.gloss;
                 const float need = w->Explain->preferredHeight() + w->Gloss->preferredHeight();
                 if (need > most) {
                     most = need;
                     explainData.idiomId = static_cast<int>(id);
                     longestWord = record.word;
                 }
             }
             ui()->ShowWindow(WindowType::ExplainWindow, &explainData);
         }},
        {always, 40,
         [&] {
             SCOPED_TRACE(longestWord);
             auto* w = dynamic_cast<ExplainWindow*>(ui()->GetWindow(WindowType::ExplainWindow));
             EXPECT_FLOAT_EQ(w->Explain->fontSize, 42 * 1.3f);
             const engine::Rect panel = w->WindowContent->transform().WorldRect();
             for (engine::Text* t : {w->Explain, w->Gloss}) {
                 EXPECT_LE(t->preferredHeight(), t->LocalRect().height + 0.5f) << t->text;
                 const engine::Rect r = t->transform().WorldRect();
                 EXPECT_GE(r.x, panel.x);
                 EXPECT_LE(r.x + r.width, panel.x + panel.width);
                 EXPECT_GE(r.y, panel.y);
                 EXPECT_LE(r.y + r.height, panel.y + panel.height);
             }
             EXPECT_LE(w->WindowContent->transform().sizeDelta.y, 1920.0f);
             ShootInGrey(tour, session, shots, "explain_extra_large");
         }},
    });

    tour.Run(steps, 5000);
    session.Finish();

    tour.ExpectPictures(6);
    tour.ExpectAllDifferent();
}

// Holding a blank on the puzzle screen: the pinyin bubble over it, and the level-end
// window of that level with its pinyin-hint count.
TEST(GameSessionTest, ScreenshotsOfThePinyinBubbleAndTheLevelEndCount) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    const fs::path shots = ScreenshotDir();
    app::GameSession session;
    StartStepRun(session, "idiom-pinyin", shots, 3);
    if (::testing::Test::HasFatalFailure()) return;

    auto home = [] { return SceneManager::Instance()->mainScene.Get(); };
    auto ui = [] { return UIManager::Instance(); };
    screen_test::ScreenTour tour(session, shots);
    using Step = screen_test::ScreenTour::Step;
    const auto always = [] { return true; };
    Grid* held = nullptr;
    engine::Vector2 at{};
    std::vector<Step> steps = screen_test::StepsToHome(session);
    steps.insert(steps.end(), {
        {always, 5, [&] { Click(home()->start); }},
        // A finger down on the first pending blank, kept there.
        {[] { return IdiomManager::Instance && IdiomManager::Instance->GetLevel(); }, 120,
         [&] {
             FillManager* fill = FillManager::Instance;
             ASSERT_TRUE(fill && !fill->selectedGrids.empty());
             held = fill->selectedGrids.front();
             const engine::Rect r = held->transform().WorldRect();
             at = engine::Canvas::Of(held->gameObject())
                      ->WorldToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
             engine::EventSystem::InjectPointerDown(at);
         }},
        {always, 45,
         [&] {
             ASSERT_NE(FillManager::Instance->pinyinHint, nullptr);
             EXPECT_EQ(FillManager::Instance->pinyinHint->ShownCell(), held);
             tour.Shoot("pinyin_bubble");
             engine::EventSystem::InjectPointerUp(at);
         }},
        // The rest of the level with the hint, which places each blank's own tile.
        {always, 150,
         [&] {
             FillManager* fill = FillManager::Instance;
             EXPECT_EQ(fill->pinyinHint->ShownCell(), nullptr);  // gone after 2 s
             for (int guard = 0; guard < 100 && fill->Tips(); ++guard) {
             }
             EXPECT_TRUE(fill->CheckGameOver());
         }},
        {[&] {
             WindowBase* end = ui()->GetWindow(WindowType::GameEndWindow);
             return end && end->gameObject()->activeInHierarchy();
         },
         75,
         [&] {
             auto* end = dynamic_cast<GameEndWindow*>(ui()->GetWindow(WindowType::GameEndWindow));
             ASSERT_NE(end, nullptr);
             EXPECT_TRUE(end->pinyinHintsText->gameObject()->activeInHierarchy());
             EXPECT_EQ(end->pinyinHintsText->text, "拼音提示 1 次");
             tour.Shoot("level_end_pinyin");
         }},
    });

    tour.Run(steps, 5000);
    session.Finish();
    tour.ExpectPictures(2);
}

// A headless run with no end says so once, and holds its data folder against a second
// copy for as long as it runs.
TEST(GameSessionTest, AnEndlessHeadlessRunSaysSoAndHoldsItsDataFolder) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    CommandLine options = HeadlessRun("idiom-endless");
    std::ostringstream out, err;
    {
        app::GameSession session;
        ASSERT_FALSE(session.Start(options, kGame.string(), out, err)) << err.str();
        const std::string notice = out.str();
        EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 1) << notice;
        EXPECT_NE(notice.find("no end"), std::string::npos) << notice;
        EXPECT_NE(notice.find("Ctrl+C"), std::string::npos) << notice;

        const std::string second = "--headless --frames 1 --content '" + kContent.string() +
                                   "' --data '" + options.data + "'";
        const Outcome refused = RunBinary(second);
        EXPECT_EQ(refused.status, 1) << refused.out << refused.err;
        EXPECT_NE(refused.err.find("another copy of the game is running on the data folder " +
                                   options.data),
                  std::string::npos)
            << refused.err;
        EXPECT_NE(refused.err.find("process " + std::to_string(::getpid())), std::string::npos)
            << refused.err;
        session.Finish();

        const Outcome after = RunBinary(second);
        EXPECT_EQ(after.status, 0) << after.out << after.err;
        EXPECT_EQ(after.out, "") << "a run with an end prints no notice";
    }
}

// Waits a second on the real-time clock.
struct RealtimeWaiter : engine::Component {
    bool done = false;
    void Start() override { StartRoutine(Wait()); }
    engine::Routine Wait() {
        co_await engine::WaitForSecondsRealtime{1};
        done = true;
    }
};

// In a fast-stepped run game time takes fixed 1/60 s steps, but the real-time clock
// follows the wall clock, so a retry loop against a server is not sped up. The wall
// clock is the test's, so a slow machine cannot change the outcome.
TEST(GameSessionTest, RealTimeFollowsTheWallClockWhileGameTimeFastSteps) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    CommandLine options = HeadlessRun("idiom-wallclock");
    options.frames = 1000000;
    double wall = 100;
    std::ostringstream out, err;
    app::GameSession session;
    session.SetWallClock([&wall] { return wall; });
    ASSERT_FALSE(session.Start(options, kGame.string(), out, err)) << err.str();
    engine::GameObject* host = session.world().CreateGameObject("Waiter");
    host->DontDestroyOnLoad();
    auto* waiter = host->AddComponent<RealtimeWaiter>();

    for (int i = 0; i < 60; ++i) {
        wall += 0.001;  // frames far faster than real time
        ASSERT_TRUE(session.Frame());
    }
    EXPECT_NEAR(engine::Time::time(), 1.0, 1e-3);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 0.06, 1e-6);
    EXPECT_FALSE(waiter->done) << "a 1 s real-time wait ended after 60 ms of wall time";
    wall += 1;
    ASSERT_TRUE(session.Frame());
    EXPECT_TRUE(waiter->done);
    session.Finish();
}

// The main scene loads on a worker thread; on a busy machine that takes many fast game
// seconds. Autoplay gives up only after 30 s of wall time, not of game time.
TEST(GameSessionTest, AutoplayBootDeadlineIsOnTheWallClock) {
    if (!HaveContent()) GTEST_SKIP() << "no packed content at " << kContent;
    for (const bool wallTimePasses : {false, true}) {
        SCOPED_TRACE(wallTimePasses ? "30 s of wall time pass" : "only game time passes");
        CommandLine options = HeadlessRun("idiom-slowboot");
        options.autoplay = 1;
        double wall = 0;
        std::ostringstream out, err;
        app::GameSession session;
        session.SetWallClock([&wall] { return wall; });
        ASSERT_FALSE(session.Start(options, kGame.string(), out, err)) << err.str();

        // The load is held until the test lets it go (declared after the session, so it
        // is let go before the session waits for the loader at its end).
        auto release = std::make_shared<std::atomic<bool>>(false);
        struct LetGo {
            std::shared_ptr<std::atomic<bool>> flag;
            ~LetGo() { *flag = true; }
        } letGo{release};
        engine::Scenes::Register(app::kMainScene, &app::BuildMainScene, [release](const auto&) {
            while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });

        // 40 s of game time while the load is held: the boot screen is tapped through.
        for (int i = 0; i < 2400; ++i) {
            wall += 0.001;
            ASSERT_TRUE(session.Frame()) << out.str();
        }
        ASSERT_FALSE(session.autoplay()->finished) << out.str();
        if (wallTimePasses) {
            wall += Autoplay::kBootTimeout;
            session.Frame();
            EXPECT_TRUE(session.autoplay()->finished);
            EXPECT_NE(out.str().find("the main scene did not load"), std::string::npos)
                << out.str();
        } else {
            *release = true;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!Main::instance && std::chrono::steady_clock::now() < giveUp) {
                wall += 0.001;
                ASSERT_TRUE(session.Frame()) << out.str();
            }
            EXPECT_TRUE(Main::instance) << "the main scene did not come in once let go";
            EXPECT_FALSE(session.autoplay()->finished) << out.str();
        }
        *release = true;
        session.Finish();
    }
}

}  // namespace
