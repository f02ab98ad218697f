#pragma once
// The ads the red-envelope feature asks for, in one place: until the ad manager is
// built these go to its stand-in (no video: the player is told so and nothing is
// rewarded; no interstitial).
#include <functional>
#include <string>

namespace redpacket {

// Plays a rewarded video under `position`; `onClosed` runs when the player has watched it.
void ShowRewardVideo(const std::string& position, const std::function<void()>& onClosed);
// Shows an interstitial under `key`.
void ShowInterstitialWithKey(const std::string& key);
// Starts loading ads ahead of a likely video.
void PreloadAds();

}  // namespace redpacket
