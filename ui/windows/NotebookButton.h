#pragma once
// The home screen's notebook button: opens the idiom notebook and shows, on a badge at
// its corner, how many idioms it holds (no badge while it is empty).
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class NotebookButton : public engine::Component {
public:
    engine::Button* button = nullptr;     // this object's button when unset
    engine::GameObject* badge = nullptr;  // a child of this object
    engine::Text* count = nullptr;        // on the badge

    void Start() override;
    void Update() override;
    void OpenNotebook();

    // The badge's text: the count, "999+" above 999 so it fits its circle.
    static std::string CountText(int count);

private:
    int shown_ = -1;
};
