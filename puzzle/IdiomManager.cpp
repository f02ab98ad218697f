/*
 * Builds the cell board once and lays one level at a time on it. LoadLevel picks a level file and
 * PlayLevel takes ready data; both go through BuildLevel, which turns the data into Idioms over
 * shared cells, and then StartPlay. When a file cannot be used, NewLevel makes a generated board
 * instead. The cells outlive the levels, so the old level's cells are reset through its idioms
 * before that level is dropped, and nodesShow collects the cells in use for centring. Generator
 * and the cells must exist before a level is loaded.
 */
#include "puzzle/IdiomManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "puzzle/FillManager.h"
#include "config/GameplayConstants.h"
#include "puzzle/GeneratedLevel.h"
#include "puzzle/Generator.h"
#include "puzzle/IdiomGridHelper.h"
#include "puzzle/LevelData.h"
#include "puzzle/LevelPlan.h"
#include "tracking/DataTrackingManager.h"

// A replacement factory has to be set before GridCreate, which calls it once per cell.
IdiomManager::IdiomManager() : gridTemplate(&Grid::Create) {}

void IdiomManager::Awake() {
    Instance = this;
}

void IdiomManager::OnDestroy() {
    // If another instance has taken over the pointer meanwhile, it stays registered.
    if (Instance == this) Instance = nullptr;
}

void IdiomManager::Init() {
    GridCreate();
    if (fillManager) {
        fillManager->board = this;
        fillManager->Init();
    }
}

void IdiomManager::GridCreate() {
    // A second call keeps the existing cells, since idioms hold raw pointers to them.
    if (!nodes.empty()) return;
    if (!rect) rect = &transform();
    ColumnCount = end - start;
    const float side = std::min(rect->sizeDelta.x, rect->sizeDelta.y);
    // Nine cells fit a side, each giving up the 4-unit gap: a side of 720 gives 720 / 9 - 4 = 76.
    const float cellSize = side / static_cast<float>(ColumnCount + 1) - 4;
    if (!gridSprites[0]) {
        gridSprites = {engine::Sprite::Load("Art/Cell_Blank"),
                       engine::Sprite::Load("Art/Cell_Solved"),
                       engine::Sprite::Load("Art/Cell_Plain")};
    }
    nodesShow.clear();
    // The x loop must stay outside the y loop: position in nodes is the cell id, numbered column
    // by column. (-4, -4) is 0, (-4, 4) is 8, (-3, -4) is 9 and (4, 4) is 80.
    for (int x = start; x <= end; ++x) {
        for (int y = start; y <= end; ++y) {
            Grid* cell = gridTemplate(gameObject(), gridSprites);
            nodes.push_back(cell);
            cell->Init(static_cast<int>(nodes.size()) - 1, x, y, cellSize);
            cell->SetInitPos(
                IdiomGridHelper::ConvertTileToPos(cell->TileWidth, cell->TileHeight, x, y));
            cell->gameObject()->SetActive(false);
        }
    }
}

Grid* IdiomManager::GetGridForIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= nodes.size()) return nullptr;
    return nodes[static_cast<size_t>(index)];
}

int IdiomManager::GetWordsCount() const {
    return level ? static_cast<int>(level->idioms.size()) : 0;
}

std::vector<std::shared_ptr<Idiom>> IdiomManager::GetWords() const {
    // The copied list shares ownership, so a caller's idioms survive the next level load.
    return level ? level->idioms : std::vector<std::shared_ptr<Idiom>>{};
}

void IdiomManager::NodesRest() {
    nodesShow.clear();
    // Cells are reached through the level's idioms, so this has to run before the level is
    // released. A crossing cell is reset once per idiom it belongs to.
    if (!level) return;
    for (const auto& idiom : level->idioms)
        for (Grid* g : idiom->grids) g->Rest();
}

void IdiomManager::NodesShowInit(Grid* cell) {
    // A crossing cell arrives once per idiom but is listed once.
    if (std::find(nodesShow.begin(), nodesShow.end(), cell) == nodesShow.end())
        nodesShow.push_back(cell);
}

bool IdiomManager::NextLevel(int next) {
    return LoadLevel(next);
}

int IdiomManager::LevelFileFor(int number) {
    if (number <= GameplayConstants::levelMax) return number;
    using engine::Settings;
    const int kept = Settings::GetInt(kDrawnLevelFileKey, 0);
    // The stored draw counts only for the same level number and while it lies from levelMax up to,
    // but not including, levelNum. Otherwise a new file is drawn and both keys are overwritten, so
    // one draw is remembered at a time.
    if (Settings::GetInt(kDrawnLevelForKey, 0) == number && kept >= GameplayConstants::levelMax &&
        kept < GameplayConstants::levelNum)
        return kept;
    const int drawn = engine::Random::Range(GameplayConstants::levelMax, GameplayConstants::levelNum);
    Settings::SetInt(kDrawnLevelForKey, number);
    Settings::SetInt(kDrawnLevelFileKey, drawn);
    return drawn;
}

bool IdiomManager::LoadLevel(int number) {
    if (auto* tracking = DataTrackingManager::Instance())
        tracking->trackEvent("Level", DataTrackingManager::Params{{"levelId", std::to_string(number)}},
                             std::nullopt);
    NodesRest();
    level.reset();
    if (!Generator) {
        engine::Log::Error("Level " + std::to_string(number) + " cannot be built: no generator");
        return false;
    }
    if (nodes.empty()) {
        engine::Log::Error("Level " + std::to_string(number) +
                           " cannot be built: the board has no cells");
        return false;
    }
    if (LoadLevelFile(LevelFileFor(number))) {
        StartPlay();
        return true;
    }
    return LoadGeneratedInstead(number);
}

namespace {
// The idiom's traditional form from the table, or empty (older tables have none).
std::string TraditionalOf(const WordIndex& index, const Word* word) {
    // The word's id doubles as its position in the idiom table; an id outside the table yields an
    // empty form.
    if (!word || word->id < 0 || static_cast<size_t>(word->id) >= index.idioms.idioms.size())
        return {};
    return std::string(index.idioms.idioms[static_cast<size_t>(word->id)].trad);
}
}  // namespace

bool IdiomManager::LoadLevelFile(int file) {
    const std::string path = LevelData::ResourcePath(file);
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Level file \"" + path + "\" is missing");
        return false;
    }
    LevelData data;
    // Unreadable JSON becomes a plain false, which lets LoadLevel fall back to a generated board.
    try {
        data = engine::FromJson<LevelData>(*text);
    } catch (const engine::JsonError& e) {
        engine::Log::Error("Level file \"" + path + "\" is not readable: " + e.what());
        return false;
    }
    return BuildLevel(data, "Level file \"" + path + "\"");
}

bool IdiomManager::PlayLevel(const LevelData& data, const std::string& name) {
    // The previous level is gone even when the new data is then refused, leaving level null.
    // Unlike LoadLevel, there is no generated board to fall back on.
    NodesRest();
    level.reset();
    if (!Generator || nodes.empty()) {
        engine::Log::Error(name + " cannot be built: no generator or no cells");
        return false;
    }
    if (!BuildLevel(data, name)) return false;
    StartPlay();
    return true;
}

bool IdiomManager::BuildLevel(const LevelData& data, const std::string& name) {
    // The loops below index wordsList, nodes and selectedGrids without range checks, so nothing
    // may be built until this returns an empty string.
    if (const std::string problem = data.Validate(Generator->wordsList); !problem.empty()) {
        engine::Log::Error(name + " is not a sound level: " + problem);
        return false;
    }

    level = std::make_unique<Level>();
    level->idioms.reserve(data.idioms.size());
    for (const LevelIdiomData& d : data.idioms) {
        auto idiom = std::make_shared<Idiom>();
        // Points into wordsList, so that list must not be reallocated while the level is in use.
        idiom->wordData = &Generator->wordsList[static_cast<size_t>(d.idiomId)];
        idiom->grids.resize(d.grids.size());
        for (size_t k = 0; k < d.grids.size(); ++k) {
            Grid* cell = nodes[static_cast<size_t>(d.grids[k])];
            NodesShowInit(cell);
            idiom->grids[k] = cell;
            if (d.selectedGrids[k] == 1) {
                auto& blanks = level->selectedGrids;
                // If two idioms cross at blank cell 40 and both mark it, the level lists 40 once,
                // while each idiom keeps it in its own selectedChars and so waits for a tile
                // there.
                if (std::find(blanks.begin(), blanks.end(), cell->id) == blanks.end())
                    blanks.push_back(cell->id);
                idiom->selectedChars.push_back(cell->id);
            }
        }
        // Set before pushGrid, which reads it to hand each cell its traditional character.
        idiom->traditional = TraditionalOf(*Generator, idiom->wordData);
        idiom->pushGrid();
        level->idioms.push_back(std::move(idiom));
    }
    SetCenter();
    return true;
}

bool IdiomManager::LoadGeneratedInstead(int number) {
    // The player keeps their progress and plays on: a board of the size this level
    // number has, from the same generator the packed levels come from.
    const LevelPlan plan = PlanForLevel(number);
    // NewLevel takes its size from these members, so the scene's own values are replaced here.
    many = plan.idioms;
    levelId = number;
    // Counts four cells per idiom, less one shared cell for each idiom after the first: 5 idioms
    // give 20 - 4 = 16 cells.
    spaceNum = BlankCount(plan, plan.idioms * 4 - (plan.idioms - 1));
    engine::Log::Warning("Level " + std::to_string(number) + ": playing a generated level of " +
                         std::to_string(many) + " idioms instead");
    if (!NewLevel()) {
        engine::Log::Error("Level " + std::to_string(number) + " cannot be built");
        return false;
    }
    SetCenter();
    // NewLevel has already handed over the blanks; calling StartPlay here would do it a second
    // time.
    if (fillManager) fillManager->StartFill();
    return true;
}

void IdiomManager::StartPlay() {
    if (fillManager) {
        fillManager->CreatWaitSelected(level->selectedGrids);
        fillManager->StartFill();
    }
}

void IdiomManager::SetCenter() {
    // Without this, front() and back() below would be undefined on an empty list.
    if (nodesShow.empty()) return;
    std::sort(nodesShow.begin(), nodesShow.end(),
              [](const Grid* a, const Grid* b) { return a->indexX < b->indexX; });
    const int minX = nodesShow.front()->indexX, maxX = nodesShow.back()->indexX;
    const float w = nodesShow.front()->TileWidth;
    std::sort(nodesShow.begin(), nodesShow.end(),
              [](const Grid* a, const Grid* b) { return a->indexY < b->indexY; });
    const int minY = nodesShow.front()->indexY, maxY = nodesShow.back()->indexY;
    const float w2 = nodesShow.front()->TileWidth;
    // The offset uses the cell size without the gap between cells.
    const engine::Vector3 offset(static_cast<float>(minX + maxX) * 0.5f * w,
                                 static_cast<float>(minY + maxY) * 0.5f * w2, 0);
    // The offset is the midpoint of the used columns and rows in cell widths: columns -4 to 1 with
    // width 76 give -3 * 0.5 * 76 = -114. The sorts leave nodesShow ordered by row.
    for (Grid* g : nodesShow) g->SetOffsetPos(offset);
}

bool IdiomManager::NewLevel() {
    NodesRest();
    level.reset();
    if (!Generator || nodes.empty()) {
        engine::Log::Error("A generated level cannot be built: no generator or no cells");
        return false;
    }
    Board& board = Generator->EnsureBoard();
    auto fitted = GenerateFittedBoard(board, many, levelId);
    // On failure level stays null, and charsList and words keep the last board that fitted.
    if (!fitted) return false;
    charsList = board.charsList;
    words = board.words;

    level = std::make_unique<Level>();
    for (size_t i = 0; i < fitted->words.size(); ++i) {
        auto idiom = std::make_shared<Idiom>();
        idiom->wordData = fitted->words[i];
        for (int cell : fitted->cells[i]) {
            Grid* g = nodes[static_cast<size_t>(cell)];
            idiom->grids.push_back(g);
            NodesShowInit(g);
        }
        idiom->traditional = TraditionalOf(*Generator, idiom->wordData);
        idiom->pushGrid();
        level->idioms.push_back(std::move(idiom));
    }
    // Needs every idiom's cells in place, and must come before fill play receives selectedGrids,
    // which it fills.
    CreateBlank();
    if (fillManager) fillManager->CreatWaitSelected(level->selectedGrids);
    return true;
}

void IdiomManager::CreateBlank() {
    if (!level) return;
    std::vector<std::vector<int>> cells;
    for (const auto& idiom : level->idioms) {
        std::vector<int> ids;
        for (const Grid* g : idiom->grids) ids.push_back(g->id);
        cells.push_back(std::move(ids));
    }
    level->selectedGrids = ChooseBlanks(cells, spaceNum, engine::Random::Source());
    for (int id : level->selectedGrids)
        if (Grid* g = GetGridForIndex(id); g && g->back) g->back->color = Grid::kRed;
    // Each idiom counts the blanks in its cells, as a level file marks them; without
    // this a generated level could never be judged.
    for (const auto& idiom : level->idioms) {
        // Emptied first so that calling this again replaces the count; a crossing blank is then
        // counted in both of its idioms.
        idiom->selectedChars.clear();
        for (const Grid* g : idiom->grids)
            if (std::find(level->selectedGrids.begin(), level->selectedGrids.end(), g->id) !=
                level->selectedGrids.end())
                idiom->selectedChars.push_back(g->id);
    }
}
