#pragma once
// The board: creates the 81 cells once, lays a level (a packed level file, or a
// board from the generator) onto them as Idioms, centres the used cells in the board
// area and hands the blanks to fill play. Main thread.
//
// Calling order: Init once (cells and fill play), then LoadLevel per level start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "puzzle/Grid.h"
#include "puzzle/Level.h"
#include "puzzle/Word.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class FillManager;
class Generator;
struct LevelData;

class IdiomManager : public engine::Component {
public:
    // The single instance; set when the component is created, cleared when destroyed.
    // For the layers above; the puzzle's own classes are handed their board.
    static inline IdiomManager* Instance = nullptr;

    // Settings keys of the packed level drawn for a level number above levelMax: it
    // stays that level's board until the level is completed, so restarting or leaving
    // cannot trade a hard board for another.
    static constexpr const char* kDrawnLevelForKey = "Drawn_Level_For";
    static constexpr const char* kDrawnLevelFileKey = "Drawn_Level_File";

    engine::RectTransform* rect = nullptr;  // the board area (own rectangle by default)
    std::vector<Grid*> nodes;               // all 81 cells; position = cell index = cell id
    std::vector<Grid*> nodesShow;           // cells used by the current level, each once
    int ColumnCount = 0;
    ::Generator* Generator = nullptr;
    FillManager* fillManager = nullptr;  // the board's fill play (scene set-up)
    std::unique_ptr<Level> level;
    std::vector<std::shared_ptr<WordChar>> charsList;  // last generated board (generated levels)
    std::vector<Word*> words;                          // last generated board (generated levels)
    int start = -4;
    int end = 4;
    int many = 0;      // idioms of a generated level (scene set-up)
    int levelId = 1;   // passed to the generator
    int spaceNum = 0;  // blanks of a generated level (scene set-up)

    // Makes a cell under the board (the scene may replace it) and its face sprites.
    std::function<Grid*(engine::GameObject* parent, const Grid::Sprites& sprites)> gridTemplate;
    Grid::Sprites gridSprites;

    IdiomManager();
    void Awake() override;
    void OnDestroy() override;

    void Init();
    void GridCreate();
    // Builds and starts level `level`: sends the "Level" tracking event with the
    // number asked for; above levelMax a random packed level is played instead (the
    // same one until that level is completed). A level file that is missing or not a
    // sound level is logged and a generated level of the size that level number has
    // is played in its place; false only when no level could be built at all.
    bool LoadLevel(int level);
    bool NextLevel(int levelId);
    // Builds and starts a level given as data (a board made in the game, such as the
    // daily board); `name` names it in the log. False (logged) when it is not sound.
    bool PlayLevel(const LevelData& data, const std::string& name);
    // Builds a level from a generated board of `many` idioms with `spaceNum` blanks and
    // hands it to fill play (play is not started). False (logged) when no board fits.
    bool NewLevel();

    Grid* GetGridForIndex(int index) const;
    int GetWordsCount() const;
    std::vector<std::shared_ptr<Idiom>> GetWords() const;
    Level* GetLevel() const { return level.get(); }

    void NodesRest();
    void SetCenter();
    void CreateBlank();

private:
    void NodesShowInit(Grid* cell);
    // The packed level file that serves level number `number`.
    static int LevelFileFor(int number);
    bool LoadLevelFile(int file);
    // Lays a checked level onto the cells (play not started).
    bool BuildLevel(const LevelData& data, const std::string& name);
    // A generated level in place of level `number`'s damaged file, started at once.
    bool LoadGeneratedInstead(int number);
    void StartPlay();
};
