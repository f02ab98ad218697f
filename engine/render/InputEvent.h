#pragma once
// Platform input translated into one neutral form. Positions are window pixels with
// the origin at the top-left corner (y grows downward), the same space the renderer
// draws in; the UI maps them to canvas units.
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    TextInput,  // `text` holds UTF-8 typed by the user (already composed)
    KeyDown,    // `key` names the key
    Quit,       // the window was closed
    FocusGained,  // the window got the keyboard focus back
    FocusLost,
};

enum class Key { Unknown, Backspace, Delete, Enter, Escape, Left, Right, Home, End, Tab };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position{};  // pixels, top-left origin (pointer events)
    int pointerId = 0;   // 0 = mouse; touch fingers from 1
    std::string text;    // TextInput
    Key key = Key::Unknown;
};

}  // namespace engine
