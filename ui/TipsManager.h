#pragma once
// The one-line tip shown over everything ("网络连接失败!" and the like). One tip at a
// time: a tip asked for while another is on screen is dropped, not queued. A tip
// fades in over 0.3 s, stays 1 s, fades out over 0.3 s (scaled time, current
// engine::Tweens manager). Single instance that survives scene loads; when the
// scene has none, Instance() makes one with the default toast (own canvas, drawn
// above the other canvases). Main thread only.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/SingletonComponent.h"

class TipsManager : public MorvikGames::Singleton::SingletonComponent<TipsManager> {
public:
    static constexpr float kWidth = 900;       // background width, canvas units
    static constexpr float kHeight = 100;      // one line
    static constexpr float kTallHeight = 200;  // text wider than the background
    static constexpr float kBackgroundAlpha = 0.8f;
    static constexpr float kFadeTime = 0.3f;  // seconds
    static constexpr float kHoldTime = 1.0f;  // seconds between fade-in and fade-out

    // Set before the component wakes (object inactive while set up) to use a scene's
    // own toast; left unset, the default toast is built under this object.
    engine::Ref<engine::Text> _tips;         // the tip's text
    engine::Ref<engine::Image> _tipsFather;  // its background
    bool _tipIsPlaying = false;              // a tip is on screen

    void AwakeValidly() override;

    // Shows `text` unless a tip is showing.
    void ShowTips(const std::string& text);

    // Characters (UTF-8 code points) in `text`.
    static int CharacterCount(std::string_view text);

private:
    void BuildDefaultToast();
    void Finish();
};
