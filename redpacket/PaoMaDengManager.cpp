#include "redpacket/PaoMaDengManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"

void PaoMaDengManager::Awake() {
    if (PaoMaDengManager* earlier = instance_.Get(); earlier && earlier != this)
        world().Destroy(earlier->gameObject());
    instance_ = this;
    if (obj) obj->SetActive(false);
    tipsStack.clear();
    if (engine::Text* line = tips.Get()) {
        tipsOldPos = line->transform().localPosition;
        tipsOldColor = line->color;
    }
    if (auto text = engine::Resources::LoadText(kNamesResource)) {
        nameAsset = *text;
        // The file's own line end is not part of the last name.
        while (!nameAsset.empty() && (nameAsset.back() == '\n' || nameAsset.back() == '\r'))
            nameAsset.pop_back();
    } else
        engine::Log::Error("marquee: the name list \"name\" is missing");
}

void PaoMaDengManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

std::vector<std::string> PaoMaDengManager::Messages(const std::string& names) const {
    std::vector<std::string> entries;
    for (size_t start = 0;;) {
        const size_t comma = names.find(',', start);
        entries.push_back(
            names.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        entries[i] = "用户" + entries[i] + "提现" + std::to_string(cashLimit) + "元成功";
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i + 1 < count; ++i)
        std::swap(entries[static_cast<size_t>(i)],
                  entries[static_cast<size_t>(engine::Random::Range(0, count))]);
    return entries;
}

void PaoMaDengManager::StartShowTips() {
    // No packed list (logged at creation): nothing to add, not one empty line.
    if (!nameAsset.empty())
        for (auto& message : Messages(nameAsset))
            if (std::find(tipsStack.begin(), tipsStack.end(), message) == tipsStack.end())
                tipsStack.push_back(std::move(message));
    isShowPaMaDeng = true;
    if (obj) obj->SetActive(true);
    StartRoutine(Cycle());
}

void PaoMaDengManager::StopShowTips() {
    if (obj) obj->SetActive(false);
    isShowPaMaDeng = false;
}

void PaoMaDengManager::ShowCurrTips() {
    engine::Text* line = tips.Get();
    std::string message = std::move(tipsStack.back());
    tipsStack.pop_back();
    if (!line) return;
    line->SetText(std::move(message));
    auto& t = line->transform();
    t.localPosition = tipsOldPos - engine::Vector3{0, downDis, 0};
    engine::Tweens::DOLocalMove(t, tipsOldPos, 0.2f);
    engine::Color start = tipsOldColor;
    start.a = alphaStart;
    line->color = start;
    engine::Ref<engine::Text> ref(line);
    engine::Tweens::ToColor([ref] { return ref ? ref->color : engine::Color::White(); },
                            [ref](engine::Color c) {
                                if (engine::Text* l = ref.Get()) l->color = c;
                            },
                            tipsOldColor, 0.2f)
        .SetTarget(line->gameObject());
}

engine::Routine PaoMaDengManager::Cycle() {
    while (true) {
        if (!isShowPaMaDeng) co_return;
        if (tipsStack.empty()) {
            isShowPaMaDeng = false;
            co_return;
        }
        ShowCurrTips();
        co_await engine::WaitForSeconds{showInterval};
        if (obj) obj->SetActive(false);
        if (tipsStack.empty()) continue;
        co_await engine::WaitForSeconds{engine::Random::Range(0.5f, 2.2f)};
        if (isShowPaMaDeng && obj) obj->SetActive(true);
    }
}
