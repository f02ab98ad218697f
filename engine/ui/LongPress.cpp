/*
 * Runs onLongPress on a completed hold unless accepts declines it.
 */
#include "engine/ui/LongPress.h"

namespace engine {

bool LongPress::OnPointerHold(PointerEventData&) {
    if (accepts && !accepts()) return false;
    onLongPress.Invoke();
    return true;
}

}  // namespace engine
