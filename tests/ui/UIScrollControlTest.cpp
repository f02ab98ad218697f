// The recycled list: how many row objects it makes, which data rows they show while
// scrolling, the fixed jump to a row, and the bad-argument reports.
#include <gtest/gtest.h>

#include <map>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIScrollControl.h"

namespace {

using Tools::UI::UIScrollControl;

class UIScrollControlTest : public uitest::UiFixture {
protected:
    // A list whose view (and content) is `viewHeight` high, with a scroll bar.
    UIScrollControl* MakeList(float viewHeight) {
        engine::GameObject* view = world.CreateGameObject("List");
        view->transform().sizeDelta = {800, viewHeight};
        engine::GameObject* content = world.CreateGameObject("Content", view);
        content->transform().sizeDelta = {800, viewHeight};
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        bar = world.CreateGameObject("Bar")->AddComponent<engine::Scrollbar>();
        auto* list = view->AddComponent<UIScrollControl>();
        list->scroll_bar = bar;
        return list;
    }

    // Opens `list`, recording which data row each row object shows.
    void Open(UIScrollControl* list, int total, float height = 150) {
        list->OpenControl(
            [](engine::World& w, engine::GameObject* parent) {
                engine::GameObject* row = w.CreateGameObject("Row", parent);
                row->transform().sizeDelta = {100, 140};
                return row;
            },
            total, height, [this](int index, engine::GameObject* row) { bound[row] = index; });
    }

    // Data rows shown, by row object in list order.
    std::vector<int> Shown(UIScrollControl* list) {
        std::vector<int> out;
        for (const auto& child : list->all_child_list) out.push_back(bound[child.go]);
        return out;
    }

    engine::Scrollbar* bar = nullptr;
    std::map<engine::GameObject*, int> bound;
};

TEST_F(UIScrollControlTest, AShortListMakesOneRowPerDataRowAndNoScrollBar) {
    UIScrollControl* list = MakeList(1500);
    Open(list, 3);
    ASSERT_EQ(list->all_child_list.size(), 3u);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_EQ(list->all_child_list[2].go->name, "cell_3");
    EXPECT_FLOAT_EQ(list->all_child_list[0].rect_tr->sizeDelta.x, 780);  // list width - 20
    // Rows run down from the top of the content.
    EXPECT_FLOAT_EQ(list->all_child_list[0].rect_tr->localPosition.y, (1500 - 150) * 0.5f);
    EXPECT_FLOAT_EQ(list->all_child_list[1].rect_tr->localPosition.y, (1500 - 150) * 0.5f - 150);
}

TEST_F(UIScrollControlTest, ALongListRecyclesItsRowsWhileScrolling) {
    UIScrollControl* list = MakeList(900);
    Open(list, 100);
    ASSERT_EQ(list->all_child_list.size(), 7u);  // ceil(900 / 150) + 1
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    list->scroll_rect->content->transform().localPosition.y += 1000;
    list->OnScrollRectChanged();
    EXPECT_EQ(list->cur_index, 6);
    EXPECT_EQ(Shown(list), (std::vector<int>{6, 7, 8, 9, 10, 11, 12}));
    const float top = list->all_child_list[0].rect_tr->localPosition.y;
    EXPECT_FLOAT_EQ(top, list->start_scrollChild_pos.y - 150 * 6);

    // Past the end the last rows stay bound.
    list->scroll_rect->content->transform().localPosition.y += 100000;
    list->OnScrollRectChanged();
    EXPECT_EQ(list->cur_index, 93);

    // Opening again rebuilds from the top with as many row objects.
    Open(list, 100);
    Run(0.05f);  // the old rows go at the end of the frame
    EXPECT_EQ(list->scroll_rect->content->children().size(), 7u);
    EXPECT_EQ(Shown(list).front(), 0);
}

TEST_F(UIScrollControlTest, MoveToIndexJumpsFixedStepsOnlyPastTheFirstRows) {
    UIScrollControl* list = MakeList(900);
    Open(list, 33);
    const float start = list->scroll_rect->content->transform().localPosition.y;
    list->MoveToIndex(4);
    EXPECT_FLOAT_EQ(list->scroll_rect->content->transform().localPosition.y, start);
    EXPECT_FALSE(Logged("执行了"));
    list->MoveToIndex(10);
    EXPECT_TRUE(Logged("执行了"));
    EXPECT_FLOAT_EQ(list->scroll_rect->content->transform().localPosition.y, start + 900);
    EXPECT_EQ(Shown(list).front(), 6);
}

TEST_F(UIScrollControlTest, BadArgumentsAreReportedAndBuildNothing) {
    struct Case {
        int total;
        float height;
        bool withTemplate;
        std::string logged;
    };
    const Case cases[] = {
        {10, 150, false, "参数有误,_temp_obj == null"},
        {0, 150, true, "参数有误,_totall_count:0 _rect_high:150 _show_area_high:900"},
        {5, 0, true, "参数有误,_totall_count:5 _rect_high:0 _show_area_high:900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        UIScrollControl* list = MakeList(900);
        if (c.withTemplate)
            Open(list, c.total, c.height);
        else
            list->OpenControl({}, c.total, c.height, {});
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(list->all_child_list.empty());
    }
    auto* bare = world.CreateGameObject("Bare")->AddComponent<UIScrollControl>();
    Open(bare, 10);
    EXPECT_TRUE(Logged("ScrollRect组件错误"));
    EXPECT_TRUE(bare->all_child_list.empty());
}

}  // namespace
