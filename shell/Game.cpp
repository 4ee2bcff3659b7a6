/*
 * Turns the command line into a running game. runGame parses and checks the options, settles the
 * data and save folders, builds a GameSession and opens the first scene. From there a scripted run
 * goes to runScript, which feeds a file or standard input to a ScriptDriver without a window, and
 * any other run opens an SDL window and stays in runLoop. The result is the exit status: 2 for a
 * usage error or an unreadable script, 1 when the save folder is refused or the window run throws.
 */
#include "shell/Game.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <regex>

#include "ads/SimulatedAdNetwork.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/headless/ScriptDriver.h"
#include "engine/sdl/Platform.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlWindowBackend.h"
#include "engine/sdl/Screenshot.h"
#include "session/GameSession.h"
#include "shell/GameScript.h"

namespace lg {

namespace {

// Both bounds are allowed sizes. The --window pattern alone would let through sides from 10 to
// 99999.
constexpr int kMinWindowSide = 64, kMaxWindowSide = 8192;

// The initial values stand for options not given. An empty folder name means "look for one", and
// width and height are filled from the --window text after parsing.
struct Options {
    bool headless = false;
    std::string script;
    // Kept optional so that --seed 0 still counts as a seed: later code tests whether it is
    // present, not its value.
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string saveDir;
    int width = 540;
    int height = 960;
    long maxFrames = ScriptDriver::kDefaultMaxFrames;
    int level = 0;  // open this level at start, as the map would (0: start at the menu)
    ads::SimulatedAdSettings ads;
};

// The first candidate that exists wins: "data" beside the executable, then the shared games
// folder, then the source tree's data. When none exists the first candidate comes back unchecked;
// the list is never empty, since the source folder is always added.
std::filesystem::path findDataDir() {
    std::vector<std::filesystem::path> candidates;
    if (const auto b = sdl::executableFolder()) {
        candidates.push_back(*b / "data");
        candidates.push_back(*b / ".." / "share" / "games" / "lettergrove");
    }
    candidates.emplace_back(LG_SOURCE_DATA_DIR);
    for (const auto& c : candidates) {
        // With an error code these calls don't throw, so a candidate that can't be examined just
        // counts as not a folder and the search goes on.
        std::error_code ec;
        if (std::filesystem::is_directory(c, ec)) return std::filesystem::weakly_canonical(c, ec);
    }
    return candidates.front();
}

// Falls back to "save" under the working directory when the platform gives no folder.
std::filesystem::path findSaveDir() {
    return sdl::saveFolder("Lettergrove", "lettergrove").value_or(std::filesystem::current_path() / "save");
}

// Returns the driver's status, or 2 when the script can't be opened or read to its end. The
// session must already be started, as the script's commands act on the scene that is open.
int runScript(Engine& engine, const Options& options, const std::filesystem::path& fontFile) {
    ScriptDriver driver(engine, std::cout, options.maxFrames);
    addGameCommands(driver, engine, std::cout);
    const int width = options.width, height = options.height;
    driver.setScreenshotter([width, height, fontFile](Engine& e, const std::filesystem::path& file) {
        sdl::saveScreenshot(e, file, width, height, fontFile);
    });
    // --level: the script begins on the level's start panel, as after the `level` command.
    if (options.level > 0) driver.frames(2);
    if (options.script == "-") return driver.run(std::cin, "stdin");
    std::error_code error;
    std::ifstream in(options.script);
    // Some systems open a folder as a stream without complaint, so it is tested separately; the
    // message mentions the folder only when the stream itself opened.
    if (!in || std::filesystem::is_directory(options.script, error)) {
        std::cerr << options.script << ": cannot be read" << (in ? " (it is a folder)" : "") << std::endl;
        return 2;
    }
    const int status = driver.run(in, options.script);
    // The driver can't tell a read error from the end of the script, so a half-read script could
    // pass as a finished one. bad() marks the read error, and status 2 replaces the driver's.
    if (in.bad()) {
        std::cerr << options.script << ": cannot be read to its end" << std::endl;
        return 2;
    }
    return status;
}

}  // namespace

int runGame(int argc, char** argv) {
    Options options;
    CLI::App cli{"Lettergrove: a word puzzle game"};
    cli.add_flag("--headless", options.headless, "Run without a window (needs --script)");
    cli.add_option("--script", options.script, "Run the commands of FILE, or of standard input with -")->type_name("FILE|-");
    cli.add_option("--seed", options.seed, "Seed the random numbers, for a repeatable run");
    cli.add_option("--data", options.dataDir, "Game data folder")->check(CLI::ExistingDirectory);
    cli.add_option("--save", options.saveDir, "Folder for saved progress and the working dictionary");
    cli.add_option("--level", options.level, "Start in level N, as if it were chosen on the map")->check(CLI::Range(1, 1000000));
    cli.add_option("--max-frames", options.maxFrames, "Stop a script that would run more frames than this")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    std::string adSettings;
    cli.add_option("--ads", adSettings,
                   "The simulated ad network: fill rate 0 to 1, load latency, video length and the interstitial's frequency cap in seconds")
        ->type_name("fill=F,latency=S,video=S,cap=S");
    std::string window = "540x960";
    cli.add_option("--window", window, "Window (and screenshot) size")->type_name("WxH")->capture_default_str();
    // The checks that follow the parse throw CLI11's own exceptions, so their messages and exit
    // status go the same way as those of a bad option.
    try {
        cli.parse(argc, argv);
        std::smatch m;
        // The whole text must match, and at most five digits a side keep std::stoi within an int.
        // For example, 99999x960 matches here and is then refused by the range check below.
        if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))")))
            throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, such as 540x960");
        options.width = std::stoi(m[1]);
        options.height = std::stoi(m[2]);
        // Past this a screenshot alone would take gigabytes.
        if (options.width < kMinWindowSide || options.height < kMinWindowSide || options.width > kMaxWindowSide ||
            options.height > kMaxWindowSide)
            throw CLI::ValidationError("--window", "each side must be from " + std::to_string(kMinWindowSide) + " to " +
                                                       std::to_string(kMaxWindowSide) + " pixels, not " + window);
        if (options.headless && options.script.empty()) throw CLI::RequiredError("--script (with --headless)");
        std::string why;
        // Yields nothing for settings it can't accept and leaves the reason in why, which becomes
        // the usage message.
        const auto ads = ads::parseAdSettings(adSettings, options.ads, why);
        if (!ads) throw CLI::ValidationError("--ads", why);
        options.ads = *ads;
    } catch (const CLI::ParseError& e) {
        // --help and --version end well; every usage error ends with status 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }

    EngineConfig config;
    config.dataDir = options.dataDir.empty() ? findDataDir().string() : options.dataDir;
    // A data folder given on the command line lays over the game's own: what it lacks comes from there.
    if (!options.dataDir.empty()) config.baseDataDir = findDataDir().string();
    config.saveDir = options.saveDir.empty() ? findSaveDir().string() : options.saveDir;
    config.seed = options.seed;
    // A lookup over the same two folders, made here because the font and the sound folder are
    // needed outside the engine too.
    const Resources files(config.dataDir, config.baseDataDir);
    const std::filesystem::path fontFile =
        files.find("fonts/DejaVuSans-Bold", "ttf").value_or(std::filesystem::path(config.dataDir) / "fonts" / "DejaVuSans-Bold.ttf");
    // A script alone is enough to run without a window; --headless adds only the demand that there
    // be one.
    const bool scripted = options.headless || !options.script.empty();

    // The ad network: ours, simulated. A scripted run waits for the network's events each frame,
    // so it repeats exactly; a window never waits for it.
    options.ads.settle = scripted;
    // One --seed fixes both the engine's random numbers and the ad network's.
    if (options.seed) options.ads.seed = *options.seed;
    std::unique_ptr<GameSession> session;
    try {
        // The session starts silent because SdlAudio needs the engine's log and resource arrivals,
        // which exist only once the session is built; a window run sets its audio below.
        session = std::make_unique<GameSession>(SessionSettings{.engine = config, .audio = nullptr, .ads = options.ads});
    } catch (const SaveFolderUnavailable& e) {
        std::cerr << "lettergrove: " << e.what() << std::endl;
        // A scripted run gets the text on standard error alone, so it never stops at a message
        // box.
        if (options.script.empty()) sdl::showMessage("Lettergrove", e.what());
        return 1;
    }
    Engine& engine = session->engine();
    preparePlatform(engine);
    if (!scripted) {
        // One known sound shows which data folder holds the sounds: its parent is handed to the
        // audio device. If it isn't found, the main data folder's "Sounds" is used.
        const auto sounds = files.find("Sounds/Select", "wav");
        engine.setAudio(std::make_unique<sdl::SdlAudio>(
            sounds ? sounds->parent_path() : std::filesystem::path(config.dataDir) / "Sounds", engine.log(), engine.resources().arrivals(),
            /*openAfterFirstFrame=*/true));
    }
    engine.log().info("Data: " + config.dataDir + (config.baseDataDir.empty() ? "" : " over " + config.baseDataDir) +
                      ", saved data: " + config.saveDir);
    // Capturing the engine by reference holds because the session lives until runGame returns.
    engine.application().setStateReport([&engine] { return jsonLine(gameState(engine)); });
    // No window will report a size in a scripted run, so it is set here, before the first scene is
    // loaded.
    if (scripted) engine.application().setScreenSize(options.width, options.height);
    session->start();
    // Only asks for the level's scene; the load happens in the frames run afterwards, by runScript
    // or by the window's loop.
    if (options.level > 0) session->openLevel(options.level);

    if (scripted) return runScript(engine, options, fontFile);

    try {
        // Local to this block, so the window is gone before the session and its engine, whose log
        // and arrivals it was given.
        sdl::SdlWindowBackend window(options.width, options.height, fontFile, engine.log(), engine.resources().arrivals());
        engine.application().setUrlOpener([&engine](const std::string& url) { sdl::openUrl(url, engine.log()); });
        // The browser's loop hands shared texts to the page instead.
        engine.application().setSharer([&engine](const std::string& text) {
            engine.application().reportShare(sdl::copyToClipboard(text, engine.log()) ? Application::ShareOutcome::Copied
                                                                                      : Application::ShareOutcome::Failed);
        });
        engine.application().setMonthFirst(sdl::localeWritesMonthFirst());
        return runLoop(engine, window);
    } catch (const std::exception& e) {
        std::cerr << "lettergrove: " << e.what() << std::endl;
        return 1;
    }
}

}  // namespace lg
