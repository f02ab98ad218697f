#pragma once
// The board: creates the 81 cells once, lays a level (a packed level file, or a
// board from the generator) onto them as Idioms, centres the used cells in the board
// area and hands the blanks to fill play. Main thread.
//
// Calling order: Init once (cells and fill play), then LoadLevel per level start.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "puzzle/Grid.h"
#include "puzzle/Level.h"
#include "puzzle/Word.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class Generator;

class IdiomManager : public engine::Component {
public:
    // The single instance; set when the component is created, cleared when destroyed.
    static inline IdiomManager* Instance = nullptr;

    engine::RectTransform* rect = nullptr;  // the board area (own rectangle by default)
    std::vector<Grid*> nodes;               // all 81 cells; position = cell index = cell id
    std::vector<Grid*> nodesShow;           // cells used by the current level, each once
    int ColumnCount = 0;
    ::Generator* Generator = nullptr;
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
    // number asked for; above levelMax a random packed level is played instead. False
    // (logged, no level built) when the level file is missing or not a sound level.
    bool LoadLevel(int level);
    bool NextLevel(int levelId);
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
};
