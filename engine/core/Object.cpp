/*
 * Gives every object its own life token; only the token's lifetime matters, not its value.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : life_(std::make_shared<int>(0)) {}
Object::~Object() = default;

}  // namespace engine
