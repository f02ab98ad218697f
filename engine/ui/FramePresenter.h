#pragma once
// Draws the UI of a world each frame but hands a frame to the back end (clear, draw,
// present) only when it differs from the last one presented. The UI is still walked
// every frame, so every change is seen however it was made (a tween, a routine, input,
// game code setting a text, a new texture); what an unchanged screen saves is the
// drawing and the present, which are nearly all of a frame's cost.
//
// A frame is "the same" when it makes the same draw calls: same textures, vertices,
// colours, fills and clips, in the same order. Textures are compared by identity: the
// back end's cached textures keep their address while in use.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class World;

class FramePresenter {
public:
    // Walks the world's UI; presents it when it changed (or a redraw was asked for).
    // Returns whether it presented.
    bool RenderFrame(World& world, Renderer& renderer, Color clear);
    // The next frame is presented whatever it holds.
    void Invalidate() { valid_ = false; }

    long long presented() const { return presented_; }
    long long skipped() const { return skipped_; }

    // One recorded call.
    struct Command {
        enum class Kind : uint8_t { Geometry, Fill, Clip, NoClip } kind = Kind::Geometry;
        const Texture* texture = nullptr;
        PixelRect rect;
        Color color;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Command& o) const;
    };
    struct Frame {
        Color clear;
        int width = 0, height = 0;
        std::vector<Command> commands;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        std::vector<long long> pixelRevisions;  // of the pixel textures drawn, in order
        void Clear();
        bool operator==(const Frame& o) const;
    };

private:
    void Replay(const Frame& frame, Renderer& renderer) const;

    Frame last_, current_;
    bool valid_ = false;  // last_ is what the back end shows
    long long presented_ = 0;
    long long skipped_ = 0;
};

}  // namespace engine
