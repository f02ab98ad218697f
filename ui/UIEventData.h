#pragma once
// Data a window's opener hands to UIManager::ShowWindow. The opener owns the record;
// the window reads it during OnShow(data) and must not keep the pointer beyond the
// opener's lifetime. A window takes its own kind with UIEventData::As<T>(data), which
// reads a record of another kind as none.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ui/AdBubbleType.h"

class Idiom;

struct UIEventData {
    virtual ~UIEventData() = default;

    template <class T>
    static T* As(UIEventData* data) {
        return dynamic_cast<T*>(data);
    }
};

// The level-end window: the idioms of the level just finished.
struct GameEndWindowData : UIEventData {
    explicit GameEndWindowData(std::vector<std::shared_ptr<Idiom>> idioms_ = {})
        : idioms(std::move(idioms_)) {}
    std::vector<std::shared_ptr<Idiom>> idioms;
    int pinyinHints = 0;  // times the level showed a blank's pinyin on a long press
};

// The promotion congratulations window: what its confirm button runs (may be empty).
struct CongratulationsWindowData : UIEventData {
    explicit CongratulationsWindowData(std::function<void()> confirm_)
        : confirm(std::move(confirm_)) {}
    std::function<void()> confirm;
};

// The idiom explanation window: the idiom table id to explain.
struct ExplainWindowData : UIEventData {
    explicit ExplainWindowData(int idiomId_) : idiomId(idiomId_) {}
    int idiomId = 0;
};

// The ad bubble reward window: which reward the bubble offers.
struct AdBubbleWindowData : UIEventData {
    AdBubbleWindowData() = default;
    explicit AdBubbleWindowData(AdBubbleType type_) : type(type_) {}
    AdBubbleType type = AdBubbleType::gold;
};
