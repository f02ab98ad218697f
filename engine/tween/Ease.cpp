/*
 * Turns linear progress into eased progress through a table of plain functions. Each formula is
 * wrapped by Exact, which settles the endpoints, so the formulas mainly matter strictly between 0
 * and 1. Lookup turns an Ease into its table row, and the public functions read the pointer or the
 * name from that row. Nothing here holds mutable state, so calls may come in any order.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Overshoot of the Back family (about 10 % past the end for OutBack).
constexpr float kBack = 1.70158f;
// Works out to about 2.595. InOutBack plays each half at half height, so it needs a stronger pull
// than kBack for a similar overshoot.
constexpr float kBackInOut = kBack * 1.525f;

float Linear(float t) {
    return t;
}
float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return 1 - (1 - t) * (1 - t);
}
float InOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}
float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}
float InOutCubic(float t) {
    if (t < 0.5f) return 4 * t * t * t;
    float u = 1 - t;
    return 1 - 4 * u * u * u;
}
float InQuart(float t) {
    return t * t * t * t;
}
float OutQuart(float t) {
    float u = 1 - t;
    return 1 - u * u * u * u;
}
float InOutQuart(float t) {
    if (t < 0.5f) return 8 * t * t * t * t;
    float u = 1 - t;
    return 1 - 8 * u * u * u * u;
}
float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float OutSine(float t) {
    return std::sin(t * kPi / 2);
}
float InOutSine(float t) {
    return -(std::cos(kPi * t) - 1) / 2;
}
float InExpo(float t) {
    // The formula alone gives 2^-10, about 0.001, at t = 0, hence the explicit ends.
    return t <= 0 ? 0 : t >= 1 ? 1 : std::pow(2.0f, 10 * t - 10);
}
float OutExpo(float t) {
    return t <= 0 ? 0 : t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
float InOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}
float InCirc(float t) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float OutCirc(float t) {
    return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
}
float InOutCirc(float t) {
    return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                    : (std::sqrt(std::max(0.0f, 1 - (2 * t - 2) * (2 * t - 2))) + 1) / 2;
}
float InBack(float t) {
    // Negative until t passes kBack / (kBack + 1), about 0.63: t = 0.5 gives about -0.088.
    return t * t * ((kBack + 1) * t - kBack);
}
float OutBack(float t) {
    float u = t - 1;
    return 1 + u * u * ((kBack + 1) * u + kBack);
}
float InOutBack(float t) {
    if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
    }
    float u = 2 * t - 2;
    return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}
// Four parabolas with the same curvature, each shifted to its own low point. They meet at height
// 1: at t = 1 / d the first gives n / d^2 = 1, and the second, lowest at 1.5 / d with value 0.75,
// gives 0.75 + 0.25 = 1 there too.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    // InBounce and InOutBounce call this without Exact, and 1 - t rounds to 1 for a tiny t, so the
    // end is settled here as well.
    if (t >= 1) return 1;
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}
float InOutBounce(float t) {
    return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}
// One swing takes 3 units of 10 * t, so 0.3 of the tween. The phase offset of 0.75 is a quarter
// swing, which makes the sine -1 and OutElastic 0 at t = 0.
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;
float InElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
}
float OutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
}
float InOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // At t = 0.5 the sine is -1 and both halves give 0.5, so the curve has no jump there.
    float s = std::sin((20 * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                    : (std::pow(2.0f, -20 * t + 10) * s) / 2 + 1;
}

// Pins both endpoints so a finished tween lands exactly on its end value whatever the
// rounding inside the formula.
template <EaseFunction F>
float Exact(float t) {
    return t <= 0 ? 0.0f : t >= 1 ? 1.0f : F(t);
}

struct Entry {
    EaseFunction fn;
    const char* name;
};

// Indexed by Ease; the static_assert below keeps it in step with the enum.
constexpr std::array<Entry, static_cast<size_t>(Ease::Count)> kTable{{
    {Exact<Linear>, "Linear"},           {Exact<InQuad>, "InQuad"},
    {Exact<OutQuad>, "OutQuad"},         {Exact<InOutQuad>, "InOutQuad"},
    {Exact<InCubic>, "InCubic"},         {Exact<OutCubic>, "OutCubic"},
    {Exact<InOutCubic>, "InOutCubic"},   {Exact<InQuart>, "InQuart"},
    {Exact<OutQuart>, "OutQuart"},       {Exact<InOutQuart>, "InOutQuart"},
    {Exact<InSine>, "InSine"},           {Exact<OutSine>, "OutSine"},
    {Exact<InOutSine>, "InOutSine"},     {Exact<InExpo>, "InExpo"},
    {Exact<OutExpo>, "OutExpo"},         {Exact<InOutExpo>, "InOutExpo"},
    {Exact<InCirc>, "InCirc"},           {Exact<OutCirc>, "OutCirc"},
    {Exact<InOutCirc>, "InOutCirc"},     {Exact<InBack>, "InBack"},
    {Exact<OutBack>, "OutBack"},         {Exact<InOutBack>, "InOutBack"},
    {Exact<InBounce>, "InBounce"},       {Exact<OutBounce>, "OutBounce"},
    {Exact<InOutBounce>, "InOutBounce"}, {Exact<InElastic>, "InElastic"},
    {Exact<OutElastic>, "OutElastic"},   {Exact<InOutElastic>, "InOutElastic"},
}};
// Adding an ease after InOutElastic raises Count and stops the build here. Rows must follow the
// enum order, because Lookup indexes by value.
static_assert(kTable.size() == static_cast<size_t>(Ease::InOutElastic) + 1);

const Entry& Lookup(Ease ease) {
    auto i = static_cast<size_t>(ease);
    // A negative value casts to a huge index, so it falls back to Linear just as Ease::Count does.
    return i < kTable.size() ? kTable[i] : kTable[0];
}

}  // namespace

EaseFunction GetEaseFunction(Ease ease) {
    return Lookup(ease).fn;
}
float Evaluate(Ease ease, float t) {
    return Lookup(ease).fn(t);
}
const char* EaseName(Ease ease) {
    return Lookup(ease).name;
}

}  // namespace engine
