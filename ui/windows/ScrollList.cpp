/*
 * Assembles the list from nodes and components and hands the pieces to the recycled-row control it
 * returns. The bar is a child of the parent, not of the list, so the list's mask does not clip it;
 * a caller that hides the list must hide the bar too.
 */
#include "ui/windows/ScrollList.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIScrollControl.h"
#include "ui/windows/Widgets.h"

namespace widgets {

Tools::UI::UIScrollControl* ScrollList(engine::GameObject* parent, std::string name,
                                       engine::Vector2 pos, engine::Vector2 size,
                                       engine::Vector2 barPos) {
    constexpr float kBarWidth = 14;
    engine::GameObject* list = Node(parent, std::move(name), pos, size);
    list->AddComponent<engine::RectMask>();
    // Takes drags anywhere in the list, between the rows too.
    engine::Image* hit = list->AddComponent<engine::Image>();
    // Fully transparent: the image is there to be hit, not seen.
    hit->color = engine::Color::Clear();
    engine::GameObject* content = Node(list, "Content", {0, 0}, size);
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;

    engine::Image* bar =
        Image(parent, "Scrollbar", "", barPos, {kBarWidth, size.y}, engine::Color(0, 0, 0, 0.15f));
    // Starts at the bar's full height, as for content no taller than the view.
    engine::Image* handle =
        Image(bar->gameObject(), "Handle", "", {0, 0}, {kBarWidth, size.y}, Palette::Red);
    auto* scrollbar = bar->gameObject()->AddComponent<engine::Scrollbar>();
    scrollbar->handleRect = handle->gameObject();
    bar->raycastTarget = true;

    auto* control = list->AddComponent<Tools::UI::UIScrollControl>();
    control->scroll_rect = scroll;
    control->scroll_bar = scrollbar;
    control->rect = list;
    return control;
}

}  // namespace widgets
