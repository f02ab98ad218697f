#include <gtest/gtest.h>

#include <map>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIManager.h"

namespace {

// Records every hook call, and the content's scale when OnHide runs.
class ProbeWindow : public WindowBase {
public:
    using WindowBase::OnShow;
    void OnInit() override { ++inits; }
    void OnShow() override { ++plainShows; }
    void OnShow(UIEventData* data) override {
        ++dataShows;
        explain = UIEventData::As<ExplainWindowData>(data);
    }
    void OnHide() override {
        ++hides;
        scaleAtHide = Content().transform().localScale.x;
    }
    int inits = 0, plainShows = 0, dataShows = 0, hides = 0;
    float scaleAtHide = -1;
    ExplainWindowData* explain = nullptr;
};

class UIManagerTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        manager = world.CreateGameObject("UI")->AddComponent<UIManager>();
        manager->Init();
        for (WindowType type : {WindowType::WheelWindow, WindowType::GameEndWindow,
                                WindowType::FameWindow, WindowType::ExplainWindow}) {
            engine::Resources::RegisterPrefab(
                UIManager::TemplatePath(type),
                [this, type](engine::World& w, engine::GameObject* parent) {
                    ++made[type];
                    engine::GameObject* root = w.CreateGameObject("Window", parent);
                    auto* window = root->AddComponent<ProbeWindow>();
                    window->canvasGroup = root->AddComponent<engine::CanvasGroup>();
                    window->WindowContent = w.CreateGameObject("Content", root);
                    return root;
                });
        }
    }

    ProbeWindow* Window(WindowType type) {
        return dynamic_cast<ProbeWindow*>(manager->GetWindow(type));
    }
    float Scale(WindowType type) { return Window(type)->Content().transform().localScale.x; }
    float Alpha(WindowType type) { return Window(type)->canvasGroup->alpha; }
    bool Active(WindowType type) { return Window(type)->gameObject()->activeSelf(); }

    UIManager* manager = nullptr;
    std::map<WindowType, int> made;
};

TEST_F(UIManagerTest, TemplatePathIsFolderPlusMemberName) {
    EXPECT_EQ(UIManager::TemplatePath(WindowType::GameEndWindow),
              "Prefabs/UI/Window/GameEndWindow");
    EXPECT_EQ(UIManager::TemplatePath(WindowType::RankWindow), "Prefabs/UI/Window/RankWindow");
    EXPECT_EQ(UIManager::TemplatePath(WindowType::CongratulationsWindow),
              "Prefabs/UI/Window/CongratulationsWindow");
}

TEST_F(UIManagerTest, FirstOpeningCreatesTheWindowOnceAndLaterOpeningsReuseIt) {
    manager->ShowWindow(WindowType::WheelWindow);
    ProbeWindow* wheel = Window(WindowType::WheelWindow);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->gameObject()->parent(), manager->gameObject());
    EXPECT_EQ(wheel->inits, 1);
    EXPECT_EQ(wheel->plainShows, 1);
    EXPECT_EQ(wheel->dataShows, 0);

    Run(0.6f);
    manager->ShowWindow(WindowType::WheelWindow);
    EXPECT_EQ(made[WindowType::WheelWindow], 1);
    EXPECT_EQ(Window(WindowType::WheelWindow), wheel);
    EXPECT_EQ(wheel->inits, 1);
    EXPECT_EQ(wheel->plainShows, 2);
    EXPECT_EQ(manager->windows.size(), 1u);
}

TEST_F(UIManagerTest, DataGoesToTheDataHookAndReadsAsNoneForAnotherKind) {
    ExplainWindowData explain(42);
    manager->ShowWindow(WindowType::ExplainWindow, &explain);
    ProbeWindow* window = Window(WindowType::ExplainWindow);
    EXPECT_EQ(window->dataShows, 1);
    EXPECT_EQ(window->plainShows, 0);
    ASSERT_NE(window->explain, nullptr);
    EXPECT_EQ(window->explain->idiomId, 42);

    AdBubbleWindowData other(AdBubbleType::lives);
    manager->ShowWindow(WindowType::ExplainWindow, &other);
    EXPECT_EQ(window->dataShows, 2);
    EXPECT_EQ(window->explain, nullptr);
}

TEST_F(UIManagerTest, TheLastShownWindowIsInFront) {
    manager->ShowWindow(WindowType::WheelWindow);
    manager->ShowWindow(WindowType::FameWindow);
    EXPECT_EQ(manager->gameObject()->children().back(),
              Window(WindowType::FameWindow)->gameObject());
    manager->ShowWindow(WindowType::WheelWindow);
    EXPECT_EQ(manager->gameObject()->children().back(),
              Window(WindowType::WheelWindow)->gameObject());
}

TEST_F(UIManagerTest, OpeningFadesInAndScalesInWithOvershoot) {
    manager->ShowWindow(WindowType::WheelWindow);
    EXPECT_FLOAT_EQ(Scale(WindowType::WheelWindow), 0);
    EXPECT_FLOAT_EQ(Alpha(WindowType::WheelWindow), 0);
    Run(0.15f);
    EXPECT_LT(Alpha(WindowType::WheelWindow), 1);
    EXPECT_GT(Alpha(WindowType::WheelWindow), 0);
    Run(0.1f);  // 0.25 s
    EXPECT_FLOAT_EQ(Alpha(WindowType::WheelWindow), 1);
    Run(0.05f);  // 0.3 s: out-back passes beyond full size before settling
    EXPECT_GT(Scale(WindowType::WheelWindow), 1.05f);
    Run(0.25f);  // 0.55 s
    EXPECT_FLOAT_EQ(Scale(WindowType::WheelWindow), 1);
}

TEST_F(UIManagerTest, ClosingCallsOnHideFirstThenShrinksAndHides) {
    manager->ShowWindow(WindowType::WheelWindow);
    Run(0.6f);
    manager->HideWindow(WindowType::WheelWindow);
    ProbeWindow* wheel = Window(WindowType::WheelWindow);
    EXPECT_EQ(wheel->hides, 1);
    EXPECT_FLOAT_EQ(wheel->scaleAtHide, 1);
    Run(0.15f);
    EXPECT_TRUE(Active(WindowType::WheelWindow));
    Run(0.1f);  // 0.25 s
    EXPECT_FALSE(Active(WindowType::WheelWindow));
    EXPECT_FLOAT_EQ(Scale(WindowType::WheelWindow), 0);
    EXPECT_FLOAT_EQ(Alpha(WindowType::WheelWindow), 0);

    // Reopening animates in from nothing again.
    manager->ShowWindow(WindowType::WheelWindow);
    EXPECT_TRUE(Active(WindowType::WheelWindow));
    Run(0.05f);
    EXPECT_LT(Scale(WindowType::WheelWindow), 0.8f);
}

TEST_F(UIManagerTest, ReopeningDuringTheCloseAnimationKeepsTheWindowOpen) {
    manager->ShowWindow(WindowType::WheelWindow);
    Run(0.6f);
    manager->HideWindow(WindowType::WheelWindow);
    Run(0.1f);
    manager->ShowWindow(WindowType::WheelWindow);
    Run(0.6f);
    EXPECT_TRUE(Active(WindowType::WheelWindow));
    EXPECT_FLOAT_EQ(Scale(WindowType::WheelWindow), 1);
    EXPECT_FLOAT_EQ(Alpha(WindowType::WheelWindow), 1);
}

TEST_F(UIManagerTest, LevelEndWindowOpensAndClosesWithoutTheFrameworkAnimation) {
    manager->ShowWindow(WindowType::GameEndWindow);
    EXPECT_FLOAT_EQ(Scale(WindowType::GameEndWindow), 1);
    EXPECT_FLOAT_EQ(Alpha(WindowType::GameEndWindow), 1);
    EXPECT_EQ(tweens.Count(), 0u);
    manager->HideWindow(WindowType::GameEndWindow);
    EXPECT_EQ(Window(WindowType::GameEndWindow)->hides, 1);
    EXPECT_FALSE(Active(WindowType::GameEndWindow));
}

TEST_F(UIManagerTest, ClosingAKindNeverOpenedLogsAndChangesNothing) {
    manager->ShowWindow(WindowType::WheelWindow);
    manager->HideWindow(WindowType::RankWindow);
    EXPECT_TRUE(Logged("没有TypeRankWindow"));
    EXPECT_EQ(manager->windows.size(), 1u);
    EXPECT_EQ(manager->GetWindow(WindowType::RankWindow), nullptr);
}

TEST_F(UIManagerTest, MissingTemplateOrWindowComponentIsLoggedAndNothingIsKept) {
    manager->ShowWindow(WindowType::BuyLivesWindow);
    EXPECT_TRUE(Logged("UIManager: no window template at Prefabs/UI/Window/BuyLivesWindow"));
    engine::Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::BuyPropsWindow),
                                      [](engine::World& w, engine::GameObject* parent) {
                                          return w.CreateGameObject("Bare", parent);
                                      });
    manager->ShowWindow(WindowType::BuyPropsWindow);
    EXPECT_TRUE(
        Logged("UIManager: the template at Prefabs/UI/Window/BuyPropsWindow carries no window"));
    EXPECT_TRUE(manager->windows.empty());
}

TEST_F(UIManagerTest, InstanceIsTheScenesManagerAndNeverMakesOne) {
    EXPECT_EQ(UIManager::Instance(), manager);
    world.DestroyImmediate(manager->gameObject());
    const size_t objects = world.FindObjectsOfType<engine::RectTransform>(true).size();
    EXPECT_EQ(UIManager::Instance(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<engine::RectTransform>(true).size(), objects);
    // One made later in the scene, not yet awake (inactive parent), is still found.
    engine::GameObject* parent = world.CreateGameObject("Hidden");
    parent->SetActive(false);
    UIManager* later = world.CreateGameObject("UI", parent)->AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance(), later);
}

}  // namespace
