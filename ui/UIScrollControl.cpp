/*
 * Shows a long list with a few row objects that are moved and refilled as the view scrolls.
 * OpenControl sizes the content for the whole list, makes and binds the rows, and hooks up the
 * scroll view and bar. Both scroll handlers end in OnScrollRectChanged, which turns the content's
 * offset from its opening position into the first data index; BindRows then lays the rows out from
 * there. The handlers rely on sizes and positions that OpenControl records.
 */
#include "ui/UIScrollControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"

namespace Tools::UI {

void UIScrollControl::OpenControl(const engine::Resources::PrefabFactory& rowTemplate, int total,
                                  float rowHeight, RefreshCallback fill) {
    if (!is_start) {
        if (!scroll_rect) scroll_rect = GetComponent<engine::ScrollRect>();
        if (!scroll_rect || !scroll_rect->content) {
            engine::Log::Error(kNoScrollRect);
            return;
        }
        // Saved because sizeDelta is overwritten below: a reopened list takes its view height from
        // this value, not from the previous list's full height.
        start_content_size = scroll_rect->content->transform().sizeDelta;
    } else {
        Clear();
    }
    engine::GameObject* content = scroll_rect->content.Get();
    isUpcoefficient = isUp ? -1 : 1;
    const float coefficient = static_cast<float>(isUpcoefficient);
    const float view = start_content_size.y;
    const float height = std::max(static_cast<float>(total) * rowHeight, view);
    content->transform().sizeDelta = {start_content_size.x, height};
    // Positions refer to centres. With a view of 800, 20 rows of 100 and isUp false, height is
    // 2000 and the content sits at -600, so its top edge (400) meets the view's top; row 0 sits at
    // 950, touching the content's top edge at 1000. isUp flips the signs, so the list grows from
    // the bottom.
    content->transform().localPosition = {0, (view - height) * coefficient * 0.5f, 0};
    start_scrollChild_pos = {0, (height - rowHeight) * coefficient * 0.5f};

    if (!rowTemplate) {
        engine::Log::Error(kNoTemplate);
        return;
    }
    if (total <= 0 || rowHeight <= 0 || view <= 0) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "参数有误,_totall_count:%d _rect_high:%g _show_area_high:%g", total,
                      static_cast<double>(rowHeight), static_cast<double>(view));
        engine::Log::Error(line);
        return;
    }
    total_count = total;
    rect_high = rowHeight;
    fill_ = std::move(fill);
    cur_index = 0;

    // The extra row covers the one partly cut off while scrolling: a view of 800 with rows of 100
    // gives 8 + 1 = 9 objects.
    const int fit = static_cast<int>(std::ceil(view / rowHeight)) + 1;
    const int n = std::min(fit, total);
    engine::GameObject* area = rect ? rect : gameObject();
    const float rowWidth = area->transform().sizeDelta.x - 20;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* row = rowTemplate(world(), content);
        if (!row) continue;
        row->SetActive(true);
        row->SetParent(content);
        row->name = "cell_" + std::to_string(i + 1);
        engine::RectTransform& t = row->transform();
        t.localRotation = 0;
        t.localScale = {1, 1, 1};
        t.sizeDelta = {rowWidth, t.sizeDelta.y};
        all_child_list.push_back({row, fill_, &t});
    }

    if (scroll_bar) scroll_bar->gameObject()->SetActive(fit < total);
    BindRows();
    // Clear leaves the listeners in place, so this flag keeps a reopened list from adding a second
    // one.
    if (!listening_) {
        listening_ = true;
        engine::Ref<UIScrollControl> self(this);
        scroll_rect->onValueChanged.AddListener([self](engine::Vector2) {
            if (UIScrollControl* s = self.Get()) s->OnScrollRectChanged();
        });
    }
    start_content_pos = content->transform().localPosition.y;
    if (scroll_bar && fit < total && !barListening_) {
        barListening_ = true;
        scroll_bar->direction = engine::Scrollbar::Direction::TopToBottom;
        engine::Ref<UIScrollControl> self(this);
        scroll_bar->onValueChanged.AddListener([self](float v) {
            if (UIScrollControl* s = self.Get()) s->OnScrollBarChanged(v);
        });
    }
    is_start = true;
}

// Refills every row even when the index moved by one, so the fill callback must cope with a row
// that already shows other data.
void UIScrollControl::BindRows() {
    const float coefficient = static_cast<float>(isUpcoefficient);
    for (size_t i = 0; i < all_child_list.size(); ++i) {
        ScrollChild& child = all_child_list[i];
        const int d = cur_index + static_cast<int>(i);
        child.rect_tr->localPosition = {start_scrollChild_pos.x,
                                        start_scrollChild_pos.y - rect_high * d * coefficient, 0};
        if (child.refresh_callBack) child.refresh_callBack(d, child.go);
    }
}

void UIScrollControl::OnScrollRectChanged() {
    if (!scroll_rect || !scroll_rect->content || all_child_list.empty()) return;
    // The bar follows the view unless the bar moved it.
    if (scroll_bar && !is_scroll_bar) {
        is_scroll_rect = true;
        scroll_bar->SetValueWithoutNotify(1 - scroll_rect->verticalNormalizedPosition());
        is_scroll_rect = false;
    }
    const float coefficient = static_cast<float>(isUpcoefficient);
    const float y = scroll_rect->content->transform().localPosition.y;
    const int n = static_cast<int>(all_child_list.size());
    // Truncates to whole rows: content moved from -600 to -350 gives 250 / 100, index 2. The clamp
    // ends at 20 - 9 = 11, so overscrolling binds no data index past the list.
    const int d0 = std::clamp(
        static_cast<int>((y * coefficient - start_content_pos * coefficient) / rect_high), 0,
        total_count - n);
    if (d0 != cur_index) {
        cur_index = d0;
        BindRows();
    }
}

void UIScrollControl::OnScrollBarChanged(float value) {
    if (!scroll_rect || is_scroll_rect) return;
    // Moving the view can call back into OnScrollRectChanged; the flag keeps that call from
    // writing to the bar that caused it.
    is_scroll_bar = true;
    scroll_rect->SetVerticalNormalizedPosition(1 - value);
    is_scroll_bar = false;
    OnScrollRectChanged();
}

void UIScrollControl::MoveToIndex(int index) {
    if (index <= 4 || !scroll_rect || !scroll_rect->content) return;
    engine::Log::Info("执行了");
    // Fixed steps of the titles list, whatever the row height.
    engine::RectTransform& t = scroll_rect->content->transform();
    // Index 5 moves the content by 150 and index 10 by 900, counted from wherever the content
    // stands now.
    t.localPosition.y +=
        (static_cast<float>(index) * 150 - 600) * static_cast<float>(isUpcoefficient);
    BindRows();
    OnScrollRectChanged();
}

void UIScrollControl::Clear() {
    for (ScrollChild& child : all_child_list)
        if (child.go) world().Destroy(child.go);
    all_child_list.clear();
    if (scroll_bar) scroll_bar->SetValueWithoutNotify(0);
}

}  // namespace Tools::UI
