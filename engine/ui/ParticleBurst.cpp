/*
 * Simulates a burst of particles and draws them as rotated quads in one mesh with one shared
 * texture. Play resets the state and reseeds the generator, so unchanged settings repeat the same
 * random values. Update then emits what is due, moves and ages the particles, removes the dead and
 * handles looping, in that order. Draw reads the remaining particles without changing them.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

void ParticleBurst::SetSprite(std::string_view resourcePath) {
    sprite = Sprite::Load(resourcePath);
}

void ParticleBurst::Play() {
    rng_.seed(seed);
    particles_.clear();
    playing_ = true;
    elapsed_ = 0;
    emitted_ = 0;
    if (emitDuration <= 0) Emit(count);
}

void ParticleBurst::Stop() {
    playing_ = false;
    particles_.clear();
    // Marks the burst as fully emitted, so nothing remains due.
    emitted_ = count;
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::Emit(int n) {
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < n; ++i) {
        // Spreads evenly to both sides: direction 90 with spread 60 gives 60 to 120 degrees. The
        // order of the random draws in this loop matters, as changing it alters the look of every
        // seed.
        float angle = (direction + (unit(rng_) - 0.5f) * spread) * kDeg2Rad;
        float speed = Lerp(speedMin, speedMax, unit(rng_));
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps the lifetime above zero, because Draw divides by it.
        p.lifetime = std::max(0.01f, Lerp(lifetimeMin, lifetimeMax, unit(rng_)));
        p.rotation = unit(rng_) * 360;
        p.spin = rotationSpeed * (unit(rng_) < 0.5f ? -1.0f : 1.0f);
        particles_.push_back(p);
    }
    emitted_ += n;
}

void ParticleBurst::Update() {
    if (!playing_) return;
    float dt = world().time().deltaTime;
    elapsed_ += dt;
    if (emitDuration > 0 && emitted_ < count) {
        // Rounding up releases the first particle as soon as time has passed. With count 12 over 1
        // second, 0.3 seconds gives ceil(3.6) = 4 due, and the ones already emitted are
        // subtracted.
        int due = std::min(
            count, static_cast<int>(std::ceil(count * std::min(1.0f, elapsed_ / emitDuration))));
        if (due > emitted_) Emit(due - emitted_);
    }
    for (auto& p : particles_) {
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (loop && elapsed_ >= duration) {
        // Subtracting keeps the overshoot, so the period does not drift: 1.02 seconds with a
        // period of 1 leaves 0.02.
        elapsed_ -= duration;
        emitted_ = 0;
        if (emitDuration <= 0) Emit(count);
    }
    // emitted_ must be checked too, since the list can be empty between two emissions.
    if (!loop && emitted_ >= count && particles_.empty()) playing_ = false;
}

void ParticleBurst::Draw(UiDrawContext& context) {
    if (particles_.empty()) return;
    mesh_.Clear();
    Color tint = DrawColor(context);
    for (const auto& p : particles_) {
        float t = Clamp01(p.age / p.lifetime);
        float half = Lerp(startSize, endSize, t) / 2;
        Color c = Color::Lerp(startColor, endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        // cs and sn already include the half size. With no rotation and half = 5, the first corner
        // is (-5, 5).
        float r = p.rotation * kDeg2Rad, cs = std::cos(r) * half, sn = std::sin(r) * half;
        int base = static_cast<int>(mesh_.vertices.size());
        // Corners of a rotated square: top-left, top-right, bottom-right, bottom-left.
        Vector2 corners[4] = {
            {-cs - sn, -sn + cs}, {cs - sn, sn + cs}, {cs + sn, sn - cs}, {-cs + sn, -sn - cs}};
        Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) mesh_.vertices.push_back({p.position + corners[k], c, uvs[k]});
        mesh_.AddTriangle(base, base + 1, base + 2);
        mesh_.AddTriangle(base, base + 2, base + 3);
    }
    const Texture* texture = nullptr;
    if (sprite) {
        Vector3 o = transform().TransformPoint({0, 0, 0});
        float ppu = (transform().TransformPoint({1, 0, 0}) - o).Length() * context.scaleFactor();
        float px = std::max(startSize, endSize) * ppu;
        // One texture for every particle, at a few fixed steps.
        int side = std::clamp(static_cast<int>(std::exp2(std::ceil(std::log2(std::max(px, 4.0f))))),
                              4, 512);
        Vector2 n = sprite->nativeSize();
        float aspect = n.x > 0 ? n.y / n.x : 1;
        texture = context.renderer().SpriteTexture(sprite->path(), side,
                                                   std::max(1, static_cast<int>(side * aspect)));
        // With a sprite set but no texture, nothing is drawn rather than plain squares.
        if (!texture) return;
    }
    context.DrawMesh(transform(), mesh_, texture);
}

}  // namespace engine
