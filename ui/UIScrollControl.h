#pragma once
// A vertical list that keeps only as many row objects as fit the view plus one and
// binds them to data rows while scrolling, so a list of any length costs a handful of
// objects. Put it on the object carrying the scroll view; the scroll view's content
// holds the rows. Main thread.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Scrollbar;
}  // namespace engine

namespace Tools::UI {

// Fills a row object from a data index.
using RefreshCallback = std::function<void(int index, engine::GameObject* row)>;

struct ScrollChild {
    engine::GameObject* go = nullptr;
    RefreshCallback refresh_callBack;
    engine::RectTransform* rect_tr = nullptr;
};

class UIScrollControl : public engine::Component {
public:
    static constexpr const char* kNoScrollRect = "ScrollRect组件错误";
    static constexpr const char* kNoTemplate = "参数有误,_temp_obj == null";

    engine::ScrollRect* scroll_rect = nullptr;
    engine::Scrollbar* scroll_bar = nullptr;  // optional
    engine::GameObject* rect = nullptr;       // its width sizes the rows (this object if unset)
    std::vector<ScrollChild> all_child_list;
    int total_count = 0;
    int cur_index = 0;
    float start_content_pos = 0;
    float rect_high = 0;
    engine::Vector2 start_scrollChild_pos{};
    engine::Vector2 start_content_size{};
    bool is_start = false;
    bool isUp = false;
    int isUpcoefficient = 1;
    bool is_scroll_rect = false;
    bool is_scroll_bar = false;

    // Builds the rows from `rowTemplate` for `total` data rows of height `rowHeight`
    // and binds them from data row 0. Bad arguments are logged and build nothing.
    void OpenControl(const engine::Resources::PrefabFactory& rowTemplate, int total,
                     float rowHeight, RefreshCallback fill);
    // Scrolls so that data row `index` comes near the top (only past the first rows).
    void MoveToIndex(int index);
    // Destroys the row objects and resets the scroll bar.
    void Clear();

    // The view moved (the scroll view calls this; tests may too).
    void OnScrollRectChanged();
    // The scroll bar moved to `value` (0 = top).
    void OnScrollBarChanged(float value);

private:
    void BindRows();
    RefreshCallback fill_;
    bool listening_ = false;
    bool barListening_ = false;
};

}  // namespace Tools::UI
