/*
 * Builds the playing board from a level's text and tells the level around it, through events(),
 * how that went. Start picks the text (the daily puzzle's or a numbered file's), which is parsed,
 * checked and then either refused or worked through line by line. The size line makes two grids of
 * equal shape, squares behind and tiles in front, grid rows close cells or give them powers, and
 * word lines gather letter sprites in levelCharacters. FillBoard comes last and deals those
 * sprites out to the cells still open. A longer supply of letters is drawn from the shared word
 * list, with its place kept in GameController.
 */
#include "board/BoardManager.h"

#include <cctype>
#include <filesystem>

#include "board/GameController.h"
#include "board/GameUtils.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/LevelChecker.h"
#include "formats/PlayerData.h"
#include "formats/Text.h"

namespace lg {

namespace {

SpriteRenderer* rendererOf(GameObject* object) { return object ? object->GetComponent<SpriteRenderer>() : nullptr; }

}  // namespace

// The GameController flags are reached without an instance and so outlast a board; they are reset
// here so that the new one starts with no tile chosen and no match found.
void BoardManager::Awake() {
    instance() = this;
    levelWordList.clear();
    comboCount = 0;
    IsPanelActive = false;
    previousWord = "";
    // A word begun on an earlier board (left with the back key, say) is not this board's.
    word().clear();
    GameController::isTileChoose() = false;
    GameController::matchFound() = false;
}

void BoardManager::OnDestroy() {
    // Another board may have taken the place in its own Awake before this one is destroyed, so the
    // pointer is cleared only while it still names this board.
    if (instance() == this) instance() = nullptr;
}

void BoardManager::Start() {
    selectedTiles.clear();
    LoadDataFromLocal(GameController::levelNumber());
    // A refused level has already been reported through levelRefused, so just one of the two
    // events goes out.
    if (levelLoaded_) events().levelLoaded();
}

void BoardManager::loadSprites() {
    const std::string folder = engine().prefs().GetString(keys::Sprite, "1");
    characters.clear();
    for (const Sprite* sprite : engine().sprites().folder(folder)) characters.push_back(sprite);
}

const Sprite* BoardManager::spriteForCharacter(char c) const {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for letters outside ASCII.
    const std::string name(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    for (const Sprite* sprite : characters)
        if (sprite && sprite->name == name) return sprite;
    return nullptr;
}

// Repeated letters are kept, one sprite for each: CAT and TEA give six sprites, with A and T
// twice. The shuffle keeps the words from lying on the board in reading order.
void BoardManager::getCharacterSprites() {
    for (const std::string& levelWord : levelWordList)
        for (char c : levelWord)
            if (const Sprite* sprite = spriteForCharacter(c)) levelCharacters.push_back(sprite);
    GameUtils::Shuffle(levelCharacters, engine().random());
}

// Adds letters from the shared list until levelCharacters holds charCount in total, counting those
// already there, and saves where it stopped. With CAT, HORSE, a start at word 0, letter 1, an
// empty levelCharacters and charCount 4, it takes A, T, H, O and saves word 1, letter 2, so a call
// from there goes on with R. If the list runs out first, fewer letters are gathered.
void BoardManager::getCharacterSprites(int listStartPosition, int charStartPosition, int charCount) {
    const auto& list = GameController::tileWordList();
    int i = listStartPosition;
    int c = charStartPosition;
    bool complete = false;
    while (i >= 0 && i < static_cast<int>(list.size())) {
        // Only the first word is entered part way; each later one is read from its first letter.
        if (i != listStartPosition) c = 0;
        const std::string& next = list[static_cast<std::size_t>(i)];
        engine().log().info("Next Word:" + next);
        events().nextWordShown(next);
        while (c >= 0 && c < static_cast<int>(next.size())) {
            // A character without a letter sprite (a digit, a blank) gives no letter.
            if (const Sprite* sprite = spriteForCharacter(next[static_cast<std::size_t>(c)]))
                levelCharacters.push_back(sprite);
            ++c;
            // Saved after the step forward, so it names the next letter to take and no letter is
            // dealt twice.
            GameController::charStartPosition() = c;
            if (static_cast<int>(levelCharacters.size()) >= charCount) {
                complete = true;
                break;
            }
        }
        GameController::listStartPosition() = i;
        ++i;
        if (complete) break;
    }
    GameUtils::Shuffle(levelCharacters, engine().random());
}

// Leaves levelLoaded_ false, which keeps Start from announcing the level, and sets IsPanelActive
// before the listener is told.
void BoardManager::refuseLevel(const std::string& file, const std::string& why) {
    levelLoaded_ = false;
    IsPanelActive = true;
    events().levelRefused(file, why);
}

void BoardManager::LoadDataFromLocal(int currentLevel) {
    if (const DailyPlay* d = GameController::daily()) {
        loadLevelText(d->text, "Daily " + d->date);
        return;
    }
    const std::string path = "Levels/" + std::to_string(currentLevel);
    const std::string file = path + ".txt";
    // A file far larger than any level is refused before it is read (it would take memory without end).
    if (const auto found = engine().resources().find(path, "txt")) {
        std::error_code error;
        // When the size cannot be read, file_size returns the largest possible value, which would
        // look like a huge file; the test of error keeps that from refusing the level, and the
        // load below decides instead.
        if (const auto tooLarge = levelFileSizeFault(std::filesystem::file_size(*found, error)); tooLarge && !error) {
            engine().log().error(describeFault(file, *tooLarge));
            refuseLevel(file, "Line 1: " + tooLarge->message + "\n");
            return;
        }
    }
    auto text = engine().resources().LoadText(path);
    // Asked once more before the level is refused: the loader reads the file at once, so only a
    // read that failed part way (the file being replaced as it was read) gets a second chance.
    if (!text) text = engine().resources().LoadText(path);
    if (!text) {
        engine().log().error(file + ":1: level file not found in " + engine().resources().dataDir().string());
        refuseLevel(file, "The level file was not found.");
        return;
    }
    loadLevelText(*text, file);
}

// Every fault is logged, but only a blocking one refuses the level, and that happens before any
// line is applied, so a refused text changes nothing on the board.
void BoardManager::loadLevelText(const std::string& text, const std::string& file) {
    const LevelData level = parseLevel(text);
    const auto faults = checkLevel(level, GameController::tileWordList());
    for (const auto& f : faults) engine().log().write(f.blocking ? LogLevel::Error : LogLevel::Warning, describeFault(file, f));
    if (hasBlockingFault(faults)) {
        std::string details;
        for (const auto& f : faults)
            if (f.blocking) details += "Line " + std::to_string(f.lineNumber) + ": " + f.message + "\n";
        refuseLevel(file, details);
        return;
    }
    ProcessGameData(level);
}

// The size of the square template's sprite is the step between cells, so neighbours touch; without
// a renderer the step is one unit each way.
Vec2 BoardManager::cellSpacing() const {
    const SpriteRenderer* r = rendererOf(square);
    return r ? r->bounds().size : Vec2{1, 1};
}

void BoardManager::ProcessGameDataFromString(std::string_view mapText) { ProcessGameData(parseLevel(mapText)); }

// Lines take effect in file order, so the size line has to come before the grid rows: until it has
// made the cells, tileAt finds none and a row does nothing. Filling waits for the last line
// because closed cells must be known before letters are dealt.
void BoardManager::ProcessGameData(const LevelData& level) {
    int gridRow = 0;
    for (const LevelLine& line : level.lines) processLine(line, gridRow);
    const Vec2 spacing = cellSpacing();
    FillBoard(spacing.x, spacing.y);
    levelLoaded_ = true;
}

void BoardManager::processLine(const LevelLine& line, int& gridRow) {
    switch (line.key) {
    case LevelKey::Mode:
        if (GameController::instance()) GameController::instance()->setGameMode(line.value);
        break;
    case LevelKey::Pos: gameObject().setPosition({line.decimalOr0(0), line.decimalOr0(1), 0}); break;
    case LevelKey::Words:
        levelWordList = line.fields;
        getCharacterSprites();
        break;
    case LevelKey::Target:
        target = line.target;
        if (GameController::instance()) GameController::instance()->SetTargets(target);
        break;
    case LevelKey::Size: {
        xSize = line.integerOr0(0);
        ySize = line.integerOr0(1);
        // Dividing the limit avoids the overflow that xSize * ySize could cause. Were the limit
        // 100, 7 columns would allow 100 / 7 = 14 rows (98 cells) and turn down 15 (105). A size
        // turned down gives an empty board.
        if (xSize < 0 || ySize < 0 || (xSize > 0 && ySize > kMaxBoardCells / xSize)) xSize = ySize = 0;
        const Vec2 spacing = cellSpacing();
        CreateSquareAndEmptyTiles(spacing.x, spacing.y);
        break;
    }
    case LevelKey::Limit:
        events().moveLimitRead(line.integerOr0(1));
        break;
    case LevelKey::Stars: {
        star1 = line.integerOr0(0);
        star2 = line.integerOr0(1);
        star3 = line.integerOr0(2);
        // The event carries no values, so the thresholds must be stored before it is sent.
        events().starsRead();
        break;
    }
    case LevelKey::ColorLimit:
    case LevelKey::CollectCount:
    case LevelKey::CollectItems: break;
    case LevelKey::GridRow: {
        // Counts grid rows alone, whatever lines stand between them; the first is y = 0, the row
        // at the board's own position.
        const int y = gridRow++;
        for (std::size_t x = 0; x < line.cells.size(); ++x) {
            Tile* cell = tileAt(static_cast<int>(x), y);
            if (!cell) continue;  // outside the board
            const CellCode code = line.cells[x];
            if (code == CellCode::Closed) {
                // The inactive tile is what marks a cell as closed: FillBoard passes over it. Its
                // square is hidden too, and exists whenever the tile does, since both grids are
                // made together.
                cell->gameObject().SetActive(false);
                squareTiles[x][static_cast<std::size_t>(y)]->SetActive(false);
            } else if (code != CellCode::Open && cell->CharacterPower <= 0) {  // a tile never carries two effects
                const int power = code == CellCode::Power1 ? 1 : code == CellCode::Power2 ? 2 : 3;
                cell->CharacterPower = power;
                cell->EffectSpawn(power);
            }
        }
        break;
    }
    }
}

// Null stands for a place outside the grid, a cell with no object and an object without a Tile, so
// callers need only one test. Negative values are turned away before the casts, which would make
// them huge indexes.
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
    // Both grids are emptied along with their objects so that no pointer to a destroyed cell can
    // be reached.
    tiles.clear();
    squareTiles.clear();
}

void BoardManager::CreateSquareAndEmptyTiles(float xOffset, float yOffset) {
    // A second size line starts the board afresh rather than leaving the first grid under it.
    removeGrid();
    const auto columns = static_cast<std::size_t>(xSize);
    const auto rows = static_cast<std::size_t>(ySize);
    // The grids get their full shape before the templates are checked; if one is missing, the
    // cells stay null and tileAt reports each as absent.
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
            // Each square takes the sprite its neighbour does not have, the one before it in the
            // column or, at y = 0, the one in the column before. If (0,0) shows the first sprite,
            // (0,1) and (1,0) get the second and (1,1) the first again, a chequered pattern.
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
            // Blank until FillBoard gives the tile its letter, so the template's sprite never
            // shows on a cell.
            if (auto* renderer = copy.GetComponent<SpriteRenderer>()) renderer->sprite = nullptr;
        }
    }
}

// Deals the letters column by column from y = 0. k moves on only at open cells, so a closed one
// uses up no letter: a 3 by 3 board with one closed cell takes eight. The spacing is not needed,
// as the cells already stand in place.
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
    // Letters beyond the open cells are dropped; left here, they would count towards charCount at
    // the next draw from the shared list.
    levelCharacters.clear();
}

}  // namespace lg
