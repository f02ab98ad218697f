#pragma once
// One row of the rankings: medal (first three rows), background (alternating), rank
// number, avatar, name and levels passed.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "gamenet/GCData.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine
class PlayerHead;

class RankItem : public engine::Component {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;
    static constexpr float kHeight = 150;

    Sprites RankSprites;  // medals of rows 0, 1, 2
    Sprites BgSprites;    // [1] even rows, [0] odd rows
    engine::Image* Bg = nullptr;
    engine::Text* RankText = nullptr;
    engine::Image* RankImage = nullptr;
    engine::Text* PlayerName = nullptr;
    engine::Text* Level = nullptr;
    PlayerHead* playerHead = nullptr;

    // Fills the row for list index `index` (from 0).
    void GetInfo(int index, const GameNet::RankEntity& _data);

    // "120" for 120, "12.5" for 12.5: the plain decimal of a level count.
    static std::string PlainDecimal(double value);

    // A row object (kHeight high) carrying a RankItem.
    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);
};
