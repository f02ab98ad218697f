#pragma once
// A simple particle effect drawn as sprites: Play() emits `count` particles over
// `emitDuration` seconds (0 = all at once) from the object's position, each with a
// random direction within `spread` degrees around `direction`, a speed and lifetime
// from their ranges, gravity, size, rotation and a fade to endColor. Runs on the
// world's scaled clock. isPlaying() stays true until the last particle dies (or
// Stop()). Particles live in the object's local space (canvas units).
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ParticleBurst : public Graphic {
public:
    ParticleBurst() { raycastTarget = false; }

    std::shared_ptr<Sprite> sprite;
    int count = 12;
    float emitDuration = 0;
    bool loop = false;   // re-emits every `duration` seconds until Stop()
    float duration = 1;  // loop period
    bool playOnEnable = true;
    float direction = 90;                          // degrees, 90 = up
    float spread = 360;                            // degrees around `direction`
    float speedMin = 200, speedMax = 500;          // canvas units per second
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;  // seconds
    Vector2 gravity{0, -600};                      // canvas units per second squared
    float startSize = 40, endSize = 10;            // canvas units
    float rotationSpeed = 180;                     // degrees per second (random sign)
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    uint32_t seed = 1;

    void Play();
    // Stops emitting and removes every live particle.
    void Stop();
    bool isPlaying() const { return playing_; }
    size_t aliveCount() const { return particles_.size(); }

    void SetSprite(std::string_view resourcePath);

    void OnEnable() override;
    void Update() override;
    void Draw(UiDrawContext& context) override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1, rotation = 0, spin = 0;
    };
    void Emit(int n);
    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
    bool playing_ = false;
    float elapsed_ = 0;
    int emitted_ = 0;
    UiMesh mesh_;
};

}  // namespace engine
