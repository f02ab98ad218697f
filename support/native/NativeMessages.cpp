/*
 * Finds the named object in the current world and offers the message to its receiver components,
 * reporting whether one accepted it.
 */
#include "support/native/NativeMessages.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace support::native {

bool NativeMessages::SendMessage(const std::string& objectName, const std::string& method,
                                 const std::string& argument) {
    engine::World* world = engine::World::Current();
    engine::GameObject* target = world ? world->Find(objectName) : nullptr;
    if (!target) {
        engine::Log::Warning("SendMessage " + method + ": no object named \"" + objectName + "\"");
        return false;
    }
    bool handled = false;
    for (engine::Component* component : target->GetComponents<engine::Component>()) {
        // The cast yields null for components that do not implement the receiver interface.
        auto* receiver = dynamic_cast<NativeMessageReceiver*>(component);
        // There is no early exit: later receivers still get the message after one has taken it.
        if (receiver && receiver->OnNativeMessage(method, argument)) handled = true;
    }
    if (!handled)
        engine::Log::Warning("SendMessage " + method + ": \"" + objectName + "\" has no receiver");
    return handled;
}

}  // namespace support::native
