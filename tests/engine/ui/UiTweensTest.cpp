/*
 * Runs tweens on images, groups and text in world time, checking values midway and at the end, and
 * that destroying the target ends its tween.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace engine::test {

class UiTweensTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        tweens.Attach(world);
    }
    // Declared in the derived class, so it is destroyed before the world it is attached to.
    Tweens tweens;
};

TEST_F(UiTweensTest, FadeColourAndFillReachTheirEndValues) {
    GameObject* go = MakeImage("img", {0, 0}, {100, 100});
    auto* image = go->GetComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillAmount = 0;
    auto* group = go->AddComponent<CanvasGroup>();
    auto* text = world.CreateGameObject("t", go)->AddComponent<Text>();

    DOFade(*image, 0.2f, 1).SetEase(Ease::Linear);
    DOFillAmount(*image, 1, 1).SetEase(Ease::Linear);
    DOFade(*group, 0, 0.5f).SetEase(Ease::Linear);
    DOColor(*text, Color{1, 0, 0, 1}, 1).SetEase(Ease::Linear);
    world.Advance(0.5f);
    // Halfway from 1 to 0.2 is 0.6; the slack allows for a frame or so of timing.
    EXPECT_NEAR(image->color.a, 0.6f, 0.03f);
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.03f);
    EXPECT_NEAR(text->color.g, 0.5f, 0.03f);
    // At 1.1 s even the longest tween is over, so end values must be met almost exactly.
    world.Advance(0.6f);
    EXPECT_NEAR(image->color.a, 0.2f, 1e-5f);
    EXPECT_NEAR(image->fillAmount, 1, 1e-5f);
    EXPECT_NEAR(group->alpha, 0, 1e-5f);
    EXPECT_EQ(text->color, (Color{1, 0, 0, 1}));
}

TEST_F(UiTweensTest, TweensEndQuietlyWithTheirObject) {
    GameObject* go = MakeImage("img", {0, 0}, {100, 100});
    DOFade(*go->GetComponent<Image>(), 0, 1);
    world.Destroy(go);
    world.Advance(1.2f);  // must not touch the destroyed image
    EXPECT_FALSE(Tweens::IsTweening(go));
}

}  // namespace engine::test
