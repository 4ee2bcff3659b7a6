#include "board/BoardManager.h"

#include <cctype>

#include "board/GameController.h"
#include "board/GameUtils.h"
#include "board/LevelFile.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "progress/GUIManager.h"
#include "progress/PlayerData.h"
#include "progress/ProgressBarScript.h"
#include "ui/UIController.h"

namespace lg {

namespace {

SpriteRenderer* rendererOf(GameObject* object) { return object ? object->GetComponent<SpriteRenderer>() : nullptr; }

}  // namespace

void BoardManager::Awake() {
    instance = this;
    levelWordList.clear();
    comboCount = 0;
    IsPanelActive = false;
    previousWord = "";
}

void BoardManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BoardManager::Start() {
    selectedTiles.clear();
    LoadDataFromLocal(GameController::levelNumber);
    if (levelLoaded_ && UIController::instance) UIController::instance->ShowMenuPlayPanel();
}

void BoardManager::loadSprites() {
    const std::string folder = engine().prefs().GetString(keys::Sprite, "1");
    characters.clear();
    for (const Sprite* sprite : engine().sprites().folder(folder)) characters.push_back(sprite);
}

const Sprite* BoardManager::spriteForCharacter(char c) const {
    const std::string name(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    for (const Sprite* sprite : characters)
        if (sprite && sprite->name == name) return sprite;
    return nullptr;
}

void BoardManager::getCharacterSprites() {
    for (const std::string& levelWord : levelWordList)
        for (char c : levelWord)
            if (const Sprite* sprite = spriteForCharacter(c)) levelCharacters.push_back(sprite);
    GameUtils::Shuffle(levelCharacters, engine().random());
}

void BoardManager::getCharacterSprites(int listStartPosition, int charStartPosition, int charCount) {
    const auto& list = GameController::tileWordList;
    int i = listStartPosition;
    int c = charStartPosition;
    bool complete = false;
    while (i >= 0 && i < static_cast<int>(list.size())) {
        if (i != listStartPosition) c = 0;
        const std::string& next = list[static_cast<std::size_t>(i)];
        engine().log().info("Next Word:" + next);
        if (UIController::instance && UIController::instance->text) UIController::instance->text->text = next;
        while (c >= 0 && c < static_cast<int>(next.size())) {
            // A character without a letter sprite (a digit, a blank) gives no letter.
            if (const Sprite* sprite = spriteForCharacter(next[static_cast<std::size_t>(c)]))
                levelCharacters.push_back(sprite);
            ++c;
            GameController::charStartPosition = c;
            if (static_cast<int>(levelCharacters.size()) >= charCount) {
                complete = true;
                break;
            }
        }
        GameController::listStartPosition = i;
        ++i;
        if (complete) break;
    }
    GameUtils::Shuffle(levelCharacters, engine().random());
}

void BoardManager::refuseLevel(const std::string& file, const std::string& why) {
    levelLoaded_ = false;
    IsPanelActive = true;
    if (UIController::instance) UIController::instance->ShowLevelFault(file, why);
}

void BoardManager::LoadDataFromLocal(int currentLevel) {
    const std::string path = "Levels/" + std::to_string(currentLevel);
    const std::string file = path + ".txt";
    auto text = engine().resources().LoadText(path);
    if (!text) text = engine().resources().LoadText(path);
    if (!text) {
        engine().log().error(file + ":1: level file not found in " + engine().resources().dataDir().string());
        refuseLevel(file, "The level file was not found.");
        return;
    }
    const auto faults = checkLevelText(*text);
    for (const auto& f : faults) engine().log().write(f.blocking ? LogLevel::Error : LogLevel::Warning, describeFault(file, f));
    if (hasBlockingFault(faults)) {
        std::string details;
        for (const auto& f : faults)
            if (f.blocking) details += "Line " + std::to_string(f.lineNumber) + ": " + f.message + "\n";
        refuseLevel(file, details);
        return;
    }
    ProcessGameDataFromString(*text);
}

Vec2 BoardManager::cellSpacing() const {
    const SpriteRenderer* r = rendererOf(square);
    return r ? r->bounds().size : Vec2{1, 1};
}

void BoardManager::ProcessGameDataFromString(std::string_view mapText) {
    int gridRow = 0;
    for (const LevelLine& line : parseLevelText(mapText)) processLine(line, gridRow);
    const Vec2 spacing = cellSpacing();
    FillBoard(spacing.x, spacing.y);
    levelLoaded_ = true;
}

void BoardManager::processLine(const LevelLine& line, int& gridRow) {
    switch (line.key) {
    case LevelKey::Mode:
        if (GameController::instance) GameController::instance->GAME_MODE = line.value;
        break;
    case LevelKey::Pos:
        gameObject().setPosition({floatFieldOr0(line.fields, 0), floatFieldOr0(line.fields, 1), 0});
        break;
    case LevelKey::Words:
        levelWordList = line.fields;
        getCharacterSprites();
        break;
    case LevelKey::Target:
        targets = line.fields;
        if (GameController::instance) GameController::instance->SetTargets(targets);
        break;
    case LevelKey::Size: {
        xSize = intFieldOr0(line.fields, 0);
        ySize = intFieldOr0(line.fields, 1);
        if (xSize < 0 || ySize < 0 || (xSize > 0 && ySize > kMaxBoardCells / xSize)) xSize = ySize = 0;
        const Vec2 spacing = cellSpacing();
        CreateSquareAndEmptyTiles(spacing.x, spacing.y);
        break;
    }
    case LevelKey::Limit:
        if (GUIManager::instance) GUIManager::instance->MoveCounter(intFieldOr0(line.fields, 1));
        break;
    case LevelKey::Stars: {
        star1 = intFieldOr0(line.fields, 0);
        star2 = intFieldOr0(line.fields, 1);
        star3 = intFieldOr0(line.fields, 2);
        GameObject* bar = engine().Find("Bar");
        auto* script = bar ? bar->GetComponent<ProgressBarScript>() : nullptr;
        if (script) script->PrepareStars();
        else engine().log().error("The star line needs the star bar \"Bar\" in the scene");
        break;
    }
    case LevelKey::ColorLimit:
    case LevelKey::CollectCount:
    case LevelKey::CollectItems: break;
    case LevelKey::GridRow: {
        const int y = gridRow++;
        for (std::size_t x = 0; x < line.fields.size(); ++x) {
            Tile* cell = tileAt(static_cast<int>(x), y);
            if (!cell) continue;  // outside the board
            switch (line.fields[x][0]) {
            case '0':
                cell->gameObject().SetActive(false);
                squareTiles[x][static_cast<std::size_t>(y)]->SetActive(false);
                break;
            case '2':
            case '3':
            case '4': {
                const int power = line.fields[x][0] - '1';
                if (cell->CharacterPower <= 0) {  // a tile never carries two effects
                    cell->CharacterPower = power;
                    cell->EffectSpawn(power);
                }
                break;
            }
            default: break;
            }
        }
        break;
    }
    }
}

Tile* BoardManager::tileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(tiles.size())) return nullptr;
    const auto& column = tiles[static_cast<std::size_t>(x)];
    if (y >= static_cast<int>(column.size()) || !column[static_cast<std::size_t>(y)]) return nullptr;
    return column[static_cast<std::size_t>(y)]->GetComponent<Tile>();
}

void BoardManager::removeGrid() {
    for (auto* grid : {&tiles, &squareTiles})
        for (auto& column : *grid)
            for (GameObject* cell : column)
                if (cell) engine().Destroy(cell);
    tiles.clear();
    squareTiles.clear();
}

void BoardManager::CreateSquareAndEmptyTiles(float xOffset, float yOffset) {
    // A second size line starts the board afresh rather than leaving the first grid under it.
    removeGrid();
    const auto columns = static_cast<std::size_t>(xSize);
    const auto rows = static_cast<std::size_t>(ySize);
    tiles.assign(columns, std::vector<GameObject*>(rows, nullptr));
    squareTiles.assign(columns, std::vector<GameObject*>(rows, nullptr));
    if (!square || !tile) {
        engine().log().error("The board needs its square and tile templates");
        return;
    }
    const Vec3 origin = gameObject().position();
    auto cellPosition = [&](std::size_t x, std::size_t y) {
        return Vec3{origin.x + static_cast<float>(x) * xOffset, origin.y + static_cast<float>(y) * yOffset, 0};
    };
    const Sprite* first = squares.size() > 0 ? squares[0] : nullptr;
    const Sprite* second = squares.size() > 1 ? squares[1] : nullptr;
    for (std::size_t x = 0; x < columns; ++x) {
        for (std::size_t y = 0; y < rows; ++y) {
            GameObject& copy = engine().Instantiate(*square, cellPosition(x, y), square->localRotation);
            copy.SetParent(&gameObject(), true);
            squareTiles[x][y] = &copy;
            if (x == 0 && y == 0) continue;  // keeps the template's own sprite
            const GameObject* reference = y == 0 ? squareTiles[x - 1][0] : squareTiles[x][y - 1];
            const SpriteRenderer* referenceRenderer = reference->GetComponent<SpriteRenderer>();
            SpriteRenderer* renderer = copy.GetComponent<SpriteRenderer>();
            if (renderer && referenceRenderer) renderer->sprite = referenceRenderer->sprite == first ? second : first;
        }
    }
    for (std::size_t x = 0; x < columns; ++x) {
        for (std::size_t y = 0; y < rows; ++y) {
            GameObject& copy = engine().Instantiate(*tile, cellPosition(x, y), tile->localRotation);
            copy.SetParent(&gameObject(), true);
            copy.name = "Tile(" + std::to_string(x) + "," + std::to_string(y) + ")";
            squareTiles[x][y]->name = "Square(" + std::to_string(x) + "," + std::to_string(y) + ")";
            tiles[x][y] = &copy;
            if (auto* renderer = copy.GetComponent<SpriteRenderer>()) renderer->sprite = nullptr;
        }
    }
}

void BoardManager::FillBoard(float, float) {
    std::size_t k = 0;
    for (int x = 0; x < xSize; ++x) {
        for (int y = 0; y < ySize; ++y) {
            Tile* cell = tileAt(x, y);
            if (!cell || !cell->gameObject().activeSelf()) continue;
            // Fewer letters than open cells: the rest stay empty and the refill fills them.
            const Sprite* sprite = k < levelCharacters.size() ? levelCharacters[k] : nullptr;
            cell->xIndex = x;
            cell->yIndex = y;
            cell->showSprite(sprite);
            ++k;
        }
    }
    levelCharacters.clear();
}

}  // namespace lg
