#pragma once
// What the ad bubble offers for a rewarded video.
enum class AdBubbleType {
    gold = 0,
    lives = 1,
};
