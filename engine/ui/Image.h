#pragma once
// A sprite (or flat colour when there is none) filling the RectTransform's rectangle.
#include <memory>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Radial360 };
    enum class Origin360 { Bottom, Right, Top, Left };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    Origin360 fillOrigin = Origin360::Top;
    bool fillClockwise = true;
    float fillAmount = 1;         // 0..1 of the full turn (Filled only)
    bool preserveAspect = false;  // Simple: fit the sprite inside the rectangle

    // Loads the sprite by resource path ("Art/Coin"); a missing file leaves no sprite
    // (flat colour) and logs a warning.
    void SetSprite(std::string_view resourcePath);
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }

    // Sizes the rectangle to the sprite's native size (canvas units).
    void SetNativeSize();

    void Draw(UiDrawContext& context) override;

    // Builds the mesh in local units for the current type; override to draw a custom
    // shape (the circular image). The default builds Simple/Sliced/Filled geometry.
    virtual void OnPopulateMesh(UiMesh& mesh, const UiDrawContext& context);

    // Radial fill geometry over `rect` (a fan from its centre), uvs spanning the rect.
    static void BuildRadial360(UiMesh& mesh, Rect rect, Color color, float amount, Origin360 origin,
                               bool clockwise);

protected:
    UiMesh mesh_;

private:
    // A nine-slice drawn as one quad of a texture composed at the drawn size.
    void DrawSliced(UiDrawContext& context);
};

}  // namespace engine
