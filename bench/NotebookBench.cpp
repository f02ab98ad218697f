// The idiom notebook with 5,000 solved idioms (the first 5,000 of the packed table),
// headless with the null renderer on the home screen: opening the window (the entries
// looked up in the table and made searchable, the list's rows built and bound, one
// frame run), one frame of scrolling through the list (the view moved, the recycled
// rows bound to their new entries, the frame's logic), one search keystroke, and
// noting one more solved idiom. The first opening of a run, which also reads the
// idiom table when no level has been played yet, is reported as first_open_ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "bench/BenchSession.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "game/IdiomNotebook.h"
#include "game/LoginScene.h"
#include "puzzle/IdiomTable.h"
#include "puzzle/IdiomTableSource.h"
#include "support/ObjectStorage.h"
#include "ui/UIManager.h"
#include "ui/UIScrollControl.h"
#include "ui/windows/NotebookWindow.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSolved = 5000;

class FolderPath : public MorvikGames::DataPath {
public:
    explicit FolderPath(fs::path dir) : dir_(std::move(dir)) {}
    std::string Path() const override { return dir_.string(); }

private:
    fs::path dir_;
};

// A session on the home screen whose notebook holds kSolved idioms, stored as the game
// stores them and read back at start.
class NotebookSession {
public:
    explicit NotebookSession(const std::string& name) : data_(bench::DataFolder(name)) {
        fs::remove_all(data_);
        std::ostringstream out, err;
        if (session_.Start(bench::HeadlessOptions(data_), "", out, err) ||
            !bench::ReachHome(session_))
            return;
        if (auto* login = session_.world().FindObjectOfType<LoginScene>()) {
            login->privacyToggle->SetIsOn(true);
            login->PerformTransition();
        }
        for (int i = 0; i < 120; ++i) session_.Frame();
        IdiomNotebook* notebook = IdiomNotebook::Instance();
        if (!notebook) return;
        const IdiomTable& table = IdiomTableSource::Current();
        NotebookRecord record;
        for (int id = 0; id < kSolved && id < static_cast<int>(table.idioms.size()); ++id)
            record.entries.push_back(
                {id, std::string(table.idioms[static_cast<size_t>(id)].word), 1 + id / 6});
        FolderPath path(data_);
        MorvikGames::ObjectStorage store(MorvikGames::ObjectStorage::DefaultDirName, &path);
        if (!store.Save(IdiomNotebook::kKey, record)) return;
        IdiomTableSource::Reset();  // the first opening reads the table, as in a fresh run
        notebook->Load();
        ready_ = notebook->Count() >= kSolved;
    }
    ~NotebookSession() {
        session_.Finish();
        fs::remove_all(data_);
    }

    bool ready() const { return ready_; }
    app::GameSession& session() { return session_; }

    // One frame's logic: the world stepped, without the session's pacing or drawing.
    void Step() { session_.world().Step(1.0f / 60); }
    // Opens the window and runs the frame it opens in.
    NotebookWindow* Open() {
        UIManager::Instance()->ShowWindow(WindowType::NotebookWindow, nullptr);
        Step();
        return dynamic_cast<NotebookWindow*>(
            UIManager::Instance()->GetWindow(WindowType::NotebookWindow));
    }
    void Close() {
        UIManager::Instance()->HideWindow(WindowType::NotebookWindow);
        for (int i = 0; i < 30; ++i) session_.Frame();
    }

private:
    fs::path data_;
    app::GameSession session_;
    bool ready_ = false;
};

void BM_OpenNotebook(benchmark::State& state) {
    if (!bench::HasContent()) {
        state.SkipWithError("no packed content in the build folder");
        return;
    }
    NotebookSession run("notebook-open");
    if (!run.ready()) {
        state.SkipWithError("the notebook did not fill");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    NotebookWindow* window = run.Open();
    const double first =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.Close();
    for (auto _ : state) {
        window = run.Open();
        state.PauseTiming();
        run.Close();
        state.ResumeTiming();
    }
    state.counters["first_open_ms"] = first;
    state.counters["rows"] = window ? static_cast<double>(window->Rows().size()) : 0;
}
BENCHMARK(BM_OpenNotebook)->Unit(benchmark::kMillisecond);

void BM_ScrollNotebookFrame(benchmark::State& state) {
    if (!bench::HasContent()) {
        state.SkipWithError("no packed content in the build folder");
        return;
    }
    NotebookSession run("notebook-scroll");
    NotebookWindow* window = run.ready() ? run.Open() : nullptr;
    if (!window || !window->list || !window->list->scroll_rect) {
        state.SkipWithError("the notebook did not open");
        return;
    }
    for (int i = 0; i < 60; ++i) run.session().Frame();
    engine::ScrollRect* scroll = window->list->scroll_rect;
    // A fling's pace: a little over a row per frame, top to bottom and back.
    constexpr float kStep = 1.0f / 4000;
    float position = 1, direction = -1;
    for (auto _ : state) {
        position += direction * kStep;
        if (position <= 0 || position >= 1) direction = -direction;
        scroll->SetVerticalNormalizedPosition(position);
        run.Step();
    }
    state.counters["bound_row"] = window->list->cur_index;
}
BENCHMARK(BM_ScrollNotebookFrame)->Unit(benchmark::kMicrosecond);

void BM_SearchNotebookKeystroke(benchmark::State& state) {
    if (!bench::HasContent()) {
        state.SkipWithError("no packed content in the build folder");
        return;
    }
    NotebookSession run("notebook-search");
    NotebookWindow* window = run.ready() ? run.Open() : nullptr;
    if (!window || !window->search) {
        state.SkipWithError("the notebook did not open");
        return;
    }
    const char* typed[] = {"y", "yi", "yi m", "yi ma", "yi m", "yi", "y", ""};
    size_t next = 0;
    for (auto _ : state) {
        window->search->SetText(typed[next]);
        next = (next + 1) % std::size(typed);
    }
    state.counters["rows"] = static_cast<double>(window->Rows().size());
}
BENCHMARK(BM_SearchNotebookKeystroke)->Unit(benchmark::kMicrosecond);

// Noting one more solved idiom in a notebook of 5,000: the whole record is written
// (enciphered, to a temporary file renamed into place) on the main thread.
void BM_NoteSolvedIdiom(benchmark::State& state) {
    if (!bench::HasContent()) {
        state.SkipWithError("no packed content in the build folder");
        return;
    }
    NotebookSession run("notebook-add");
    IdiomNotebook* notebook = run.ready() ? IdiomNotebook::Instance() : nullptr;
    if (!notebook) {
        state.SkipWithError("the notebook did not fill");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        notebook->Add(kSolved + next, "新词" + std::to_string(next), 900);
        ++next;
    }
    state.counters["entries"] = notebook->Count();
}
BENCHMARK(BM_NoteSolvedIdiom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
