/*
 * Keeps the text of an entry field and edits it in response to typed text and keys. Edits go
 * through SetText, which cuts, compares, stores, refreshes and then notifies. Refresh copies text_
 * to the visible components and runs again each LateUpdate, so text written directly to the Text
 * component is replaced. Focus is not stored here but read from the EventSystem.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
std::string Cut(const std::string& s, int limit) {
    if (limit <= 0) return s;
    // Counts code points rather than bytes, so a multi-byte character is never split.
    auto cps = SplitUtf8(s);
    if (cps.size() <= static_cast<size_t>(limit)) return s;
    std::string out;
    for (int i = 0; i < limit; ++i) out += cps[static_cast<size_t>(i)];
    return out;
}
}  // namespace

void InputField::SetText(std::string value) {
    value = Cut(value, characterLimit);
    // Compared after cutting, so input beyond the limit does not notify.
    if (value == text_) return;
    text_ = std::move(value);
    Refresh();
    onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const {
    auto* es = EventSystem::current();
    return es && es->selected() == gameObject();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (auto* es = EventSystem::current()) es->SetSelected(gameObject());
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!IsInteractable()) return;
    std::string next = text_;
    for (std::string_view cp : SplitUtf8(utf8)) {
        // Control characters (and line breaks in a one-line field) are not text.
        if (cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x20) continue;
        if (cp.size() == 1 && cp[0] == 0x7F) continue;
        if (characterLimit > 0 && Utf8Length(next) >= static_cast<size_t>(characterLimit)) break;
        next += cp;
    }
    SetText(std::move(next));
}

void InputField::OnKey(Key key) {
    if (!IsInteractable()) return;
    if (key == Key::Backspace && !text_.empty()) {
        auto cps = SplitUtf8(text_);
        // Removes all bytes of the last code point: two for "é", one for "a".
        SetText(text_.substr(0, text_.size() - cps.back().size()));
    } else if (key == Key::Enter || key == Key::Escape) {
        // Deselects before the callbacks run, so a listener can select another field without that
        // being undone.
        if (auto* es = EventSystem::current()) es->SetSelected(nullptr);
        onEndEdit.Invoke(text_);
    }
}

void InputField::Start() {
    Refresh();
}
void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) {
        // Typed tags must appear as plain characters.
        t->richText = false;
        t->text = text_;
    }
    if (GameObject* p = placeholder.Get())
        if (p->activeSelf() != text_.empty()) p->SetActive(text_.empty());
}

}  // namespace engine
