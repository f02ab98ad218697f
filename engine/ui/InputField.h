#pragma once
// A one-line text entry. Pressing it selects it for keys (EventSystem::selected);
// typed UTF-8 is appended up to characterLimit code points (0 = no limit),
// Backspace removes the last code point, Enter ends editing (onEndEdit) and
// deselects. The text shows in textComponent, the placeholder while empty.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public IKeyHandler {
public:
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    int characterLimit = 0;
    Callbacks<const std::string&> onValueChanged;
    Callbacks<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and notifies when it changed.
    void SetText(std::string value);
    bool isFocused() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(Key key) override;
    void Start() override;
    void LateUpdate() override;

private:
    void Refresh();
    std::string text_;
};

}  // namespace engine
