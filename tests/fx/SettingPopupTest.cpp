/*
 * Builds the settings popup from its prefab, presses its buttons and checks that each press
 * changes both the stored setting and what the popup shows. The first fixture swaps in sprites
 * with known names, so the switch pictures can be told apart by name. The second draws the popup
 * off screen with its art, once with both switches on and once with both off, and measures the
 * contrast of the pixels that changed. The popup takes on the stored state in its first frame, so
 * each test runs one before it looks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "FxFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "fx/SettingPopup.h"
#include "fx/TextSizeRow.h"
#include "support/TextSize.h"
#include "support/i18n/ChineseScript.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

class SettingPopupTest : public fxtest::FxFixture {
protected:
    void SetUp() override {
        // Instantiate finds the prefab by its path, so it must be registered first, and anew for
        // each test because the base fixture clears the prefabs at the end.
        SettingPopup::RegisterPrefab();
        root = engine::Resources::Instantiate(SettingPopup::kPrefabPath);
        ASSERT_NE(root, nullptr);
        popup = root->GetComponent<SettingPopup>();
        ASSERT_NE(popup, nullptr);
        // Pictures of our own, so open and closed can be told apart without art files.
        popup->openBGM = Sprite("musicOn");
        popup->closeBGM = Sprite("musicOff");
        popup->openSound = Sprite("soundOn");
        popup->closeSound = Sprite("soundOff");
    }
    static std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
        return std::make_shared<engine::Sprite>("Art/" + name, engine::Vector2{100, 100});
    }
    std::string Picture(engine::Button* button) {
        auto sprite = button->GetComponent<engine::Image>()->sprite;
        // A button without a sprite gives an empty name, so the comparison fails with a readable
        // message.
        return sprite ? sprite->name() : "";
    }

    engine::GameObject* root = nullptr;
    SettingPopup* popup = nullptr;
};

TEST_F(SettingPopupTest, FirstFrameShowsThePictureForEachStoredSwitch) {
    // Stored before the first frame, which is when the popup reads them. The two values differ, so
    // a picture that followed the wrong key would show.
    engine::Settings::SetInt("sound_enabled", 0);
    engine::Settings::SetInt("music_enabled", 1);
    Run(0.01f);
    EXPECT_EQ(Picture(popup->SoundBtn.Get()), "soundOff");
    EXPECT_EQ(Picture(popup->MusicBtn.Get()), "musicOn");
}

TEST_F(SettingPopupTest, SoundButtonFlipsTheStoredSwitchAndItsPicture) {
    Run(0.01f);
    EXPECT_EQ(Picture(popup->SoundBtn.Get()), "soundOn");  // missing reads as on
    popup->SoundBtn->Press();
    // The default of -1 is neither on nor off, so the check fails if the press stored nothing.
    EXPECT_EQ(engine::Settings::GetInt("sound_enabled", -1), 0);
    EXPECT_EQ(Picture(popup->SoundBtn.Get()), "soundOff");
    popup->SoundBtn->Press();
    EXPECT_EQ(engine::Settings::GetInt("sound_enabled", -1), 1);
    EXPECT_EQ(Picture(popup->SoundBtn.Get()), "soundOn");
}

TEST_F(SettingPopupTest, MusicButtonWorksWithoutAMusicPlayer) {
    Run(0.01f);
    // Nothing in this world plays music, so neither the stored switch nor its picture may depend
    // on finding a player.
    popup->MusicBtn->Press();
    EXPECT_EQ(engine::Settings::GetInt("music_enabled", -1), 0);
    EXPECT_EQ(Picture(popup->MusicBtn.Get()), "musicOff");
    popup->MusicBtn->Press();
    EXPECT_EQ(engine::Settings::GetInt("music_enabled", -1), 1);
    EXPECT_EQ(Picture(popup->MusicBtn.Get()), "musicOn");
}

TEST_F(SettingPopupTest, CloseButtonHidesThePopupWithBigEnoughTargets) {
    Run(0.01f);
    for (engine::Button* b :
         {popup->SoundBtn.Get(), popup->MusicBtn.Get(), popup->CloseBtn.Get()}) {
        EXPECT_GE(b->transform().sizeDelta.x, 120);
        EXPECT_GE(b->transform().sizeDelta.y, 120);
    }
    popup->CloseBtn->Press();
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(SettingPopupTest, TextSizeRowStoresThePressedSizeAndLightsOnlyIt) {
    // The row is judged by the name of its art sprite, so the art source is chosen and the sprite
    // cache emptied before the first frame runs.
    engine::test::UseSourceArt();
    engine::Sprite::ClearCache();
    Run(0.01f);
    TextSizeRow* row = root->GetComponentInChildren<TextSizeRow>();
    ASSERT_NE(row, nullptr);
    // Gives one flag for each option, true only when the red face and the bold caption agree.
    // Comparing the whole list also catches an option that stayed lit after another was pressed.
    const auto lit = [row] {
        std::vector<bool> out;
        for (const TextSizeRow::Option& o : row->options)
            out.push_back(o.face->sprite && o.face->sprite->name() == "Button_Red" &&
                          o.caption->fontStyle == engine::FontStyle::Bold);
        return out;
    };
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));  // nothing stored: standard
    // The presses run 2, 1, 0, 2. The last one leaves extra_large stored, which the popup built at
    // the end of this test relies on.
    const struct {
        size_t option;
        const char* stored;
        std::vector<bool> lit;
    } cases[] = {
        {2, "extra_large", {false, false, true}},
        {1, "large", {false, true, false}},
        {0, "standard", {true, false, false}},
        {2, "extra_large", {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Button* b = row->options[c.option].button;
        EXPECT_GE(b->transform().sizeDelta.x, 120);
        EXPECT_GE(b->transform().sizeDelta.y, 120);
        b->Press();
        EXPECT_EQ(engine::Settings::GetString("text_size"), c.stored);
        EXPECT_EQ(lit(), c.lit);
    }
    // Each caption is drawn at the size it stands for.
    EXPECT_LT(row->options[0].caption->fontSize, row->options[1].caption->fontSize);
    EXPECT_LT(row->options[1].caption->fontSize, row->options[2].caption->fontSize);
    // A popup built later (the next run) shows the stored size.
    engine::GameObject* again = engine::Resources::Instantiate(SettingPopup::kPrefabPath);
    Run(0.01f);
    EXPECT_TRUE(again->GetComponentInChildren<TextSizeRow>()->options[2].caption->fontStyle ==
                engine::FontStyle::Bold);
}

TEST_F(SettingPopupTest, ScriptSwitchShowsWhatIsShownAndStoresTheChoice) {
    using MorvikGames::i18n::ChineseScript;
    // The script choice is static state outside the world, so it is reset here and again at the
    // end; otherwise it would carry over to other tests in the same process.
    ChineseScript::Reset();
    Run(0.01f);
    EXPECT_EQ(popup->traditionalState->text, "关");
    popup->TraditionalBtn->Press();
    EXPECT_TRUE(ChineseScript::Traditional());
    EXPECT_EQ(engine::Settings::GetInt(ChineseScript::kSettingKey, -1), 1);
    EXPECT_EQ(popup->traditionalState->text, "开");
    // The label keeps the simplified character in text, and shownText gives the converted one, so
    // the two differ once traditional script is on.
    EXPECT_EQ(popup->traditionalState->shownText(), "開") << "the popup itself follows";
    popup->TraditionalBtn->Press();
    EXPECT_FALSE(ChineseScript::Traditional());
    EXPECT_EQ(engine::Settings::GetInt(ChineseScript::kSettingKey, -1), 0);
    EXPECT_EQ(popup->traditionalState->text, "关");
    EXPECT_GE(popup->TraditionalBtn->transform().sizeDelta.x, 120);
    ChineseScript::Reset();
}

// The popup drawn with its real art: the mark that tells "off" from "on" must stand
// out from the red disc under the switch, not be a red stroke on red.
class SettingPopupArtTest : public fxtest::FxFixture {
protected:
    struct Rgb {
        float r, g, b;
    };
    // Reads one pixel from rows of 4-byte RGBA, top row first. At width 540, pixel (10, 2) starts
    // at byte (2 * 540 + 10) * 4 = 4360. The position must lie inside the picture.
    static Rgb At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    // Relative luminance as in WCAG: each sRGB channel is made linear before the weights are
    // applied. The weights add up to 1, so white gives 1 and black gives 0.
    static float Luminance(Rgb c) {
        auto lin = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    }
    // Contrast ratio from 1 for equal colours to 21 for black and white, (1 + 0.05) / (0 + 0.05).
    // Taking the larger luminance first makes the order of the arguments irrelevant.
    static float Contrast(Rgb a, Rgb b) {
        float la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    }
    // The three channel differences together must stay below 0.06, about 15 steps of 255, so
    // slight shading still counts as the same colour.
    static bool Near(Rgb a, Rgb b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.06f;
    }
};

TEST_F(SettingPopupArtTest, OffMarksStandOutFromTheSwitchDisc) {
    engine::test::UseSourceArt();
    engine::Sprite::ClearCache();
    auto renderer = engine::CreateSdlOffscreenRenderer(540, 960);
    ASSERT_TRUE(renderer);
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    SettingPopup::RegisterPrefab();
    engine::GameObject* root = engine::Resources::Instantiate(SettingPopup::kPrefabPath, canvas);
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<SettingPopup>();
    Run(0.01f);
    // Draws the world as it stands, without stepping it. The saved picture is for people to look
    // at; the test judges the returned pixels.
    auto render = [&](const char* name) {
        engine::UiRenderer::RenderFrame(world, *renderer);
        renderer->SavePng(std::filesystem::path(IDIOM_BINARY_DIR) / "screenshots" / name);
        return renderer->ReadPixels();
    };
    const std::vector<uint8_t> on = render("settings_on.png");
    // No frame runs between the two pictures, so they differ only by what the presses change at
    // once.
    popup->SoundBtn->Press();
    popup->MusicBtn->Press();
    const std::vector<uint8_t> off = render("settings_off.png");

    // Must match the red of the art. If the disc had another colour, no pixel would pass the
    // filter below, mark would stay 0 and the first expectation would fail.
    const Rgb disc{0xC0 / 255.0f, 0x39 / 255.0f, 0x2B / 255.0f};
    for (engine::Button* button : {popup->SoundBtn.Get(), popup->MusicBtn.Get()}) {
        SCOPED_TRACE(button->gameObject()->name);
        const engine::Canvas* c = engine::Canvas::Of(button->gameObject());
        const engine::Rect r = button->transform().WorldRect();
        // World y grows upwards and screen y downwards, so the top edge is r.y + r.height and the
        // loops can run from tl to br.
        const engine::Vector2 tl = c->WorldToScreen({r.x, r.y + r.height, 0});
        const engine::Vector2 br = c->WorldToScreen({r.x + r.width, r.y, 0});
        // Disc pixels of the "on" picture that "off" covers with its mark.
        int mark = 0, clear = 0;
        for (int y = static_cast<int>(tl.y); y < static_cast<int>(br.y); ++y)
            for (int x = static_cast<int>(tl.x); x < static_cast<int>(br.x); ++x) {
                const Rgb before = At(on, renderer->Width(), x, y);
                const Rgb after = At(off, renderer->Width(), x, y);
                // Leaves out pixels that were not disc in the first picture, such as its symbol,
                // and pixels that did not change. What remains is the part of the disc that the
                // mark covers.
                if (!Near(before, disc) || Near(after, before)) continue;
                ++mark;
                // 3 to 1 is the least contrast that WCAG asks of graphics.
                if (Contrast(after, disc) >= 3) ++clear;
            }
        const int box = static_cast<int>((br.x - tl.x) * (br.y - tl.y));
        // The mark has to cover more than a 25th of the button's box: for 60 by 60 pixels that is
        // more than 3600 / 25 = 144.
        EXPECT_GT(mark, box / 25) << "the off picture barely differs from the on picture";
        // Up to a third of the mark may fall short, which leaves room for blended edges. Of 300
        // mark pixels at least 201 must stand out.
        EXPECT_GT(clear, mark * 2 / 3) << clear << " of " << mark << " mark pixels stand out";
    }
}

}  // namespace
