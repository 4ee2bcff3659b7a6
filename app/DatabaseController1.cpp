#include "app/DatabaseController1.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>
#include <utility>

#include "app/DictionaryBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/io/Log.h"
#include "engine/io/FileAside.h"
#include "engine/io/FileChecksum.h"
#include "engine/io/Resources.h"
#include "ui/NoticeBoard.h"

namespace lg {

namespace fs = std::filesystem;

void DatabaseController1::Awake() {
    if (created()) {
        // The service of an earlier scene holds the dictionary; this copy steps aside so that
        // finding "DatabaseController" reaches the one with the open connection.
        gameObject().SetActive(false);
        engine().Destroy(&gameObject());
        return;
    }
    engine().DontDestroyOnLoad(&gameObject());
    created() = true;
    owner_ = true;
    if (const auto kept = appState().dictionary; kept && kept->lookup) {
        // Handed over by the game before on this thread: already open and checked.
        dbCon = kept->db;
        lookup_ = kept->lookup;
        engine().log().info("Dictionary kept from the game before: " + std::to_string(lookup_->wordCount()) + " words");
        return;
    }
    getDatabaseService(kDatabaseName);
    if (lookup_) appState().dictionary = std::make_shared<OpenDictionary>(OpenDictionary{dbCon, lookup_});
}

void DatabaseController1::OnDestroy() {
    lookup_.reset();
    dbCon.reset();
    if (owner_) created() = false;  // the run is over
}

void DatabaseController1::Update() {
    if (allRead_ || building_ || !lookup_) return;
    try {
        allRead_ = lookup_->readSome(kWordsReadAFrame);
    } catch (const sql::Error& e) {
        engine().log().error(std::string("Dictionary: its words cannot be read into memory: ") + e.what());
        allRead_ = true;
    }
    if (allRead_) {
        // The database answers everything from memory now: the word list's copy goes.
        early_.reset();
        build_.reset();
    }
}

DatabaseController1* DatabaseController1::service(Engine& engine) {
    GameObject* holder = engine.Find("DatabaseController");
    return holder ? holder->GetComponent<DatabaseController1>() : nullptr;
}

void DatabaseController1::report(const std::string& logLine) {
    engine().log().error(logLine);
    NoticeBoard::show(engine(),
                      "The dictionary could not be opened, so no word can be checked. "
                      "Reinstalling the game restores it.");
}

bool DatabaseController1::copyPackaged(const std::string& DatabaseName, const std::string& path) {
    const fs::path name = DatabaseName;
    const auto found = engine().resources().find(name.stem().string(), name.extension().string().substr(1));
    const fs::path packaged = found.value_or(engine().application().dataPath() / DatabaseName);
    const auto bytes = readFile(packaged);
    if (!bytes || bytes->empty()) {
        report("Dictionary " + packaged.string() + ": the packaged file cannot be read");
        return false;
    }
    madeFrom_ = checksumOfBytes(*bytes);
    return writeWorkingCopy(path, [&](const fs::path& temporary) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        out.flush();
        if (!out) report("Dictionary " + path + ": the working copy cannot be written");
        return static_cast<bool>(out);
    });
}

bool DatabaseController1::buildsFromWordList(const std::string& DatabaseName, const std::string& path) {
    const fs::path name = DatabaseName;
    if (engine().resources().find(name.stem().string(), name.extension().string().substr(1))) return false;
    if (!engine().resources().find("dictionary/words", "txt") && !engine().resources().coming("dictionary/words", "txt")) return false;
    building_ = true;
    buildShare_ = 0;
    StartCoroutine(buildInSteps(path));
    return true;
}

Routine DatabaseController1::buildInSteps(std::string path) {
    // A fixed few milliseconds a frame, whatever the frames take: a share of the last frame would
    // lengthen the next one, which then gives the build more, until the frame rate drops.
    const auto step = [] { return std::chrono::duration_cast<std::chrono::steady_clock::duration>(kBuildStep); };
    while (engine().resources().coming("dictionary/words", "txt")) co_await NextFrame{};
    const auto words = engine().resources().find("dictionary/words", "txt");
    madeFrom_ = words ? checksumOf(*words) : std::nullopt;
    const fs::path temporary = path + ".partial";
    std::error_code error;
    fs::remove(temporary, error);
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration working{};
    std::string failure = words ? "" : "the word list cannot be read";
    int count = 0, frames = 0;
    try {
        if (words) {
            std::ifstream in(*words, std::ios::binary);
            build_ = std::make_shared<DictionaryBuild>(in, words->string(), temporary);
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    const std::string source = words ? words->string() : "dictionary/words.txt";
    const auto ms = [](auto d) { return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); };
    // Reading the list in and starting the file took this frame's share; the lines come next.
    if (build_) co_await NextFrame{};
    while (build_ && failure.empty()) {
        bool done = false;
        try {
            const auto from = std::chrono::steady_clock::now();
            done = build_->step(step());
            working += std::chrono::steady_clock::now() - from;
        } catch (const std::exception& e) {
            failure = e.what();
            break;
        }
        buildShare_ = std::min(1.0, build_->progress() / 0.1);  // reading the lines is a tenth of the build
        if (!early_ && build_->linesRead()) {
            // Every line read and checked: the words answer from here on, as the database will.
            early_ = std::make_shared<WordListAnswers>(build_->wordsByLength(), build_->alphabeticalByLength());
            engine().log().info("Dictionary answers from " + source + ": " + std::to_string(early_->wordCount()) + " words after " +
                                ms(std::chrono::steady_clock::now() - start) + " ms; its database is being written");
        }
        if (done) break;
        ++frames;
        co_await NextFrame{};
    }
    if (build_) count = build_->wordCount();
    if (!failure.empty()) {
        early_.reset();
        build_.reset();
        fs::remove(temporary, error);
        report("Dictionary " + source + ": " + failure);
    } else {
        engine().log().info("Dictionary built from " + source + ": " + std::to_string(count) + " words in " + ms(working) +
                            " ms of work over " + std::to_string(frames + 1) + " frames (" + ms(std::chrono::steady_clock::now() - start) +
                            " ms)");
        // The build's file is complete and closed; its words answer until the database does.
        // Putting it in place, opening it and keeping it for the next start each take a frame
        // of their own (tens of milliseconds each on a slow phone).
        co_await NextFrame{};
        if (placeWorkingCopy(path, temporary)) {
            justBuilt_ = true;
            co_await NextFrame{};
            if (const auto fault = open(path)) report("Dictionary " + path + ": the dictionary built from its word list is " + fault->why);
            if (lookup_) appState().dictionary = std::make_shared<OpenDictionary>(OpenDictionary{dbCon, lookup_});
            co_await NextFrame{};
            engine().application().savedFilesWritten();  // kept for the next start
        }
        // The list's words serve the level end's search until the database's are read in (Update).
        if (!lookup_) {
            early_.reset();
            build_.reset();
        }
    }
    building_ = false;
}

bool DatabaseController1::writeWorkingCopy(const std::string& path, const std::function<bool(const fs::path&)>& write) {
    // Written under another name and renamed once complete, so an interrupted first launch
    // never leaves a partial dictionary that later launches would take as the working copy.
    const fs::path temporary = path + ".partial";  // one game per save folder: the name is its own
    std::error_code error;
    fs::remove(temporary, error);
    if (!write(temporary)) {
        fs::remove(temporary, error);
        return false;
    }
    return placeWorkingCopy(path, temporary);
}

bool DatabaseController1::placeWorkingCopy(const std::string& path, const fs::path& temporary) {
    std::error_code error;
    // The records of an earlier copy are not this one's, nor is a journal left beside it.
    for (const char* beside : {kChecksumSuffix, kSourceSuffix, "-journal", "-wal", "-shm"}) fs::remove(path + beside, error);
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        report("Dictionary " + path + ": the working copy cannot be written");
        return false;
    }
    engine().log().info("Database written");
    recordSource(path);
    justWritten_ = true;
    return true;
}

void DatabaseController1::recordContents(const std::string& path) {
    const auto sum = checksumOf(path);
    const std::string record = path + kChecksumSuffix, temporary = record + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (sum) out << sum->text() << "\n";
        out.flush();
        if (!sum || !out) {
            engine().log().warning("Dictionary " + path + ": the record of its contents cannot be written; it is copied again at the next start");
            return;
        }
    }
    std::error_code error;
    fs::rename(temporary, record, error);
    if (error) engine().log().warning("Dictionary " + record + ": cannot be written (" + error.message() + ")");
}

std::optional<std::string> DatabaseController1::checkContents(const std::string& path) {
    const auto text = readFile(path + kChecksumSuffix);
    const auto recorded = text ? FileChecksum::parse(*text) : std::nullopt;
    if (!recorded) return "no record of its contents";
    const auto now = checksumOf(path);
    if (!now) return "cannot be read to its end";
    if (*now != *recorded) return "damaged (its contents changed since it was copied)";
    return std::nullopt;
}

std::optional<DatabaseController1::Fault> DatabaseController1::open(const std::string& path) {
    try {
        dbCon = std::make_shared<sql::Database>(path, 6);  // read-write, create
    } catch (const sql::Error& e) {
        return Fault{std::string("cannot be opened: ") + e.what()};
    }
    engine().log().info("Final PATH: " + path);
    try {
        // A copy that opens can still be damaged (a page gone bad refuses real words) or hold
        // no words at all; both are found here, at start, by reading every page once.
        // SQLite's page check is skipped where it could find nothing: for a copy whose bytes are
        // those recorded once it had passed (or once our own build had written it), and for a
        // copy our own build has just written. It would take most of a second in a phone's
        // browser at every start.
        using Clock = std::chrono::steady_clock;
        const auto started = Clock::now();
        const auto changed = justWritten_ ? std::nullopt : checkContents(path);
        Clock::duration contents = Clock::now() - started;
        const bool asRecorded = !justWritten_ && !changed;
        if (!std::exchange(justBuilt_, false) && !asRecorded) {
            auto check = dbCon->prepare("PRAGMA quick_check");
            if (!check.step() || check.columnText(0) != "ok") throw sql::Error("damaged (integrity check failed)", 11);
        }
        {
            auto type = dbCon->prepare("SELECT type FROM sqlite_master WHERE name = 'entries' COLLATE NOCASE");
            if (type.step() && type.columnText(0) != "table") throw sql::Error("entries is a " + type.columnText(0) + ", not a table");
        }
        try {
            dbCon->exec(WordLookup::kIndexSql);
        } catch (const sql::Error& e) {
            // A read-only copy still answers, only more slowly.
            if (e.isMissingSchema()) throw;
            engine().log().warning("Dictionary " + path + ": look-up index not added: " + e.what());
        }
        lookup_ = std::make_shared<WordLookup>(*dbCon);
        if (lookup_->wordCount() == 0) throw sql::Error("it holds no words");
        // A copy made in this run is recorded as it is now; any other must still be what was recorded.
        const auto recordFrom = Clock::now();
        if (std::exchange(justWritten_, false)) {
            recordContents(path);
            contents += Clock::now() - recordFrom;
        } else if (changed) {
            lookup_.reset();
            dbCon.reset();
            return Fault{*changed, *changed == "no record of its contents"};
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        const double contentsMs = std::chrono::duration<double, std::milli>(contents).count();
        char took[64];
        std::snprintf(took, sizeof took, "%.1f ms (its contents %.1f ms)", ms, contentsMs);
        engine().log().info("Dictionary checked and read: " + std::to_string(lookup_->wordCount()) + " words in " + took);
        return std::nullopt;
    } catch (const sql::Error& e) {
        lookup_.reset();
        dbCon.reset();
        return Fault{std::string("unusable: ") + e.what()};
    }
}

void DatabaseController1::getDatabaseService(const std::string& DatabaseName) {
    const std::string path = engine().application().persistentDataPath().string() + "/" + DatabaseName;
    std::error_code error;
    fs::create_directories(engine().application().persistentDataPath(), error);
    if (!fs::exists(path, error)) {
        engine().log().info("Database not in Persistent path");
        if (!makeWorkingCopy(DatabaseName, path)) return;
    } else if (const fs::path name = DatabaseName;
               !engine().resources().find(name.stem().string(), name.extension().string().substr(1)) &&
               engine().resources().coming("dictionary/words", "txt")) {
        // The level waits for the word list anyway: the working copy is judged against it once it is here.
        building_ = true;
        buildShare_ = 0;
        StartCoroutine(decideOnceTheWordListHasCome(DatabaseName, path));
        return;
    } else if (const auto why = outdated(DatabaseName, path)) {
        engine().log().info("Dictionary " + path + ": " + *why + "; making it again from the new one (saved progress is not touched)");
        if (!makeWorkingCopy(DatabaseName, path)) return;
    }
    openOrMakeAgain(DatabaseName, path);
}

Routine DatabaseController1::decideOnceTheWordListHasCome(std::string DatabaseName, std::string path) {
    while (engine().resources().coming("dictionary/words", "txt")) co_await NextFrame{};
    building_ = false;
    if (const auto why = outdated(DatabaseName, path)) {
        engine().log().info("Dictionary " + path + ": " + *why + "; making it again from the new one (saved progress is not touched)");
        if (!makeWorkingCopy(DatabaseName, path)) co_return;
    }
    openOrMakeAgain(DatabaseName, path);
    if (lookup_) appState().dictionary = std::make_shared<OpenDictionary>(OpenDictionary{dbCon, lookup_});
}

bool DatabaseController1::makeWorkingCopy(const std::string& DatabaseName, const std::string& path) {
    if (buildsFromWordList(DatabaseName, path)) return false;
    return copyPackaged(DatabaseName, path);
}

void DatabaseController1::openOrMakeAgain(const std::string& DatabaseName, const std::string& path) {
    const auto fault = open(path);
    if (!fault) return;
    if (fault->unverified) {
        // Made by an earlier version, which kept no record: nothing says it is damaged, but nothing
        // says it is whole either; the packaged one is copied over it.
        engine().log().info("Dictionary " + path + ": " + fault->why + "; copying the packaged one again");
    } else {
        // The working copy is only a copy: set a damaged one aside and take the packaged one again.
        engine().log().error("Dictionary " + path + ": " + fault->why);
        std::string why;
        const auto aside = setFileAside(path, {"-wal", "-shm", "-journal"}, why);
        if (!aside) {
            report("Dictionary " + path + ": cannot be set aside (" + why + ")");
            return;
        }
        engine().log().warning("Dictionary " + path + ": set aside as " + aside->string() + "; copying the packaged one again");
    }
    if (!makeWorkingCopy(DatabaseName, path)) return;
    if (const auto again = open(path)) report("Dictionary " + path + ": the packaged dictionary is " + again->why);
}

std::optional<fs::path> DatabaseController1::packagedSource(const std::string& DatabaseName) const {
    const fs::path name = DatabaseName;
    if (auto db = engine().resources().find(name.stem().string(), name.extension().string().substr(1))) return db;
    if (auto words = engine().resources().find("dictionary/words", "txt")) return words;
    return engine().resources().coming("dictionary/words", "txt");
}

std::optional<std::string> DatabaseController1::outdated(const std::string& DatabaseName, const std::string& path) {
    const auto source = packagedSource(DatabaseName);
    const auto now = source ? checksumOf(*source) : std::nullopt;
    if (!now) return std::nullopt;  // nothing packaged to take its place: the working copy is what there is
    const auto text = readFile(path + kSourceSuffix);
    const auto recorded = text ? FileChecksum::parse(*text) : std::nullopt;
    if (!recorded) return "no record of what it was made from (an earlier version's)";
    if (*recorded != *now) return "made from an earlier " + source->filename().string() + " than this version's";
    return std::nullopt;
}

void DatabaseController1::recordSource(const std::string& path) {
    if (!madeFrom_) return;
    const std::string record = path + kSourceSuffix, temporary = record + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << madeFrom_->text() << "\n";
        out.flush();
        if (!out) {
            engine().log().warning("Dictionary " + record + ": cannot be written; the working copy is made again at the next start");
            return;
        }
    }
    std::error_code error;
    fs::rename(temporary, record, error);
    if (error) engine().log().warning("Dictionary " + record + ": cannot be written (" + error.message() + ")");
}

std::optional<std::string> DatabaseController1::matchedWord(const std::string& wordd) {
    std::string pattern = wordd;
    for (char& c : pattern)
        if (c == '&') c = '_';
    engine().log().info("Last Word:" + pattern);
    // A word is letters, with "&" for any one: anything else (a "%" or "_" of its own) is no word,
    // and never reaches the look-up as a wildcard.
    const auto letterOrAny = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '&'; };
    if (wordd.empty() || !std::all_of(wordd.begin(), wordd.end(), letterOrAny)) return std::nullopt;
    if (!lookup_) return early_ ? early_->match(pattern) : std::nullopt;
    try {
        return lookup_->match(pattern);
    } catch (const sql::Error& e) {
        engine().log().error(std::string("Dictionary look-up of ") + pattern + " failed: " + e.what());
        return std::nullopt;
    }
}

}  // namespace lg
