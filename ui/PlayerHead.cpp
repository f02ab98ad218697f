/*
 * Swaps the avatar's picture by index, ignoring calls without an image.
 */
#include "ui/PlayerHead.h"

#include "engine/ui/Image.h"

void PlayerHead::SetSprite(int index) {
    if (!Head || index < 0 || index >= static_cast<int>(HeadSprites.size())) return;
    Head->SetSprite(HeadSprites[static_cast<size_t>(index)]);
}
