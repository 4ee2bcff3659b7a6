#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/WordListAnswers.h"
#include "app/WordLookup.h"
#include "app/AppState.h"
#include "engine/core/Behaviour.h"
#include "engine/io/FileChecksum.h"
#include "engine/store/Sqlite.h"

namespace lg {

class DictionaryBuild;

// The dictionary service on "DatabaseController": copies the packaged dictionary to the save
// directory on the first launch, keeps it open for the whole run and answers word look-ups. The
// working copy is checked at every start: SQLite's integrity check, its table of words, and its
// bytes against the record written beside it (kChecksumSuffix) when it was copied. Beside it too
// is what it was made from (kSourceSuffix): the packaged dictionary or word list it was copied or
// built from, so a new version's dictionary replaces it (the game never writes to the working
// copy, so nothing is lost; the saves are other files).
class DatabaseController1 : public Behaviour {
public:
    LG_COMPONENT(DatabaseController1)

    static constexpr const char* kDatabaseName = "dictionary_english.db";
    static constexpr const char* kChecksumSuffix = ".check";
    static constexpr const char* kSourceSuffix = ".source";
    [[nodiscard]] static bool& created() { return appState().dictionaryCreated; }
    std::shared_ptr<sql::Database> dbCon;  // shared only so the component stays copyable

    void Awake() override;
    void OnDestroy() override;

    void getDatabaseService(const std::string& DatabaseName);
    // True when a dictionary word matches; each "&" stands for any one letter. A word of anything
    // but letters and "&" matches none.
    bool isWordExists(const std::string& wordd) { return matchedWord(wordd).has_value(); }
    // The dictionary word that matches, in upper case, each "&" read as the letter it stands for
    // there (AEGIS for &EGIS); nothing when none does.
    std::optional<std::string> matchedWord(const std::string& wordd);

    // Every dictionary word in upper case, longest first, until `each` returns false (nothing
    // while the dictionary does not answer). Until the database's words are all read into memory
    // the word list's serve (the same words in the same order), so a search never reads the rest
    // of them in one frame.
    void forEachWord(const std::function<bool(std::string_view)>& each, std::size_t from = 0) {
        forEachWordAndLetters([&each](std::string_view word, const WordLetters&) { return each(word); }, from);
    }
    // The same with each word's letters (for the searches over every word): ready with the
    // database's words, worked out on the way for the word list's.
    void forEachWordAndLetters(const std::function<bool(std::string_view, const WordLetters&)>& each, std::size_t from = 0) {
        if (early_ && !allRead_)
            early_->forEachWord([&each](std::string_view word) { return each(word, lettersOf(word)); }, from);
        else if (lookup_)
            lookup_->forEachWordAndLetters(each, from);
    }
    // Once open, the words are read into memory a few thousand a frame, ahead of the first search
    // that needs them all (the level end's best word missed).
    static constexpr std::size_t kWordsReadAFrame = 4096;
    // The build from the word list works this long a frame.
    static constexpr std::chrono::microseconds kBuildStep{4000};
    void Update() override;
    // The instance that holds the open dictionary, when there is one.
    static DatabaseController1* service(Engine& engine);

    // Whether the dictionary answers (or has failed for good): false until the word list its
    // working copy is built from has been read, which happens over frames after the start so the
    // first screen is not held up. From then on the list's words answer, exactly as the database
    // will, while the database itself is still being written over frames (built()). How far the
    // reading has come, from 0 to 1.
    [[nodiscard]] bool ready() const { return !building_ || early_; }
    [[nodiscard]] double readyShare() const { return ready() ? 1.0 : buildShare_; }
    [[nodiscard]] bool built() const { return !building_; }

private:
    bool copyPackaged(const std::string& DatabaseName, const std::string& path);
    // Copies or builds the working copy anew, then opens it; false when that is left to frames
    // to come (the build from the word list) or has failed (reported).
    bool makeWorkingCopy(const std::string& DatabaseName, const std::string& path);
    // Opens the working copy; one that is damaged is set aside and made again.
    void openOrMakeAgain(const std::string& DatabaseName, const std::string& path);
    // What the working copy is made from: the packaged database, or else its word list (also
    // while the list is still on its way).
    std::optional<std::filesystem::path> packagedSource(const std::string& DatabaseName) const;
    // Why the working copy is not that of the packaged dictionary there is now, if it is not.
    std::optional<std::string> outdated(const std::string& DatabaseName, const std::string& path);
    // With the word list still on its way: the working copy is kept or made again once it has come.
    Routine decideOnceTheWordListHasCome(std::string DatabaseName, std::string path);
    void recordSource(const std::string& path);
    // With no packaged database but its word list (the web build's smaller download, which may
    // still be on its way): builds the working copy over frames, then opens it.
    bool buildsFromWordList(const std::string& DatabaseName, const std::string& path);
    Routine buildInSteps(std::string path);
    // Makes the working copy through `write` (into the file it is given), then puts it in place.
    bool writeWorkingCopy(const std::string& path, const std::function<bool(const std::filesystem::path&)>& write);
    // Puts a complete working copy, written under its temporary name, in place.
    bool placeWorkingCopy(const std::string& path, const std::filesystem::path& temporary);
    struct Fault {
        std::string why;
        bool unverified = false;  // intact as far as SQLite can tell, but with no record of its contents
    };
    // Nothing when the dictionary is open and answering; otherwise what is wrong with it.
    std::optional<Fault> open(const std::string& path);
    // The working copy's contents, as written, beside it: a copy whose bytes have changed since
    // (a damaged index page passes SQLite's own checks and refuses real words) is not used.
    std::optional<std::string> checkContents(const std::string& path);
    void recordContents(const std::string& path);
    void report(const std::string& logLine);

    std::shared_ptr<WordLookup> lookup_;
    // The build from the word list while it runs, and its words answering once they are read
    // (shared only so the component stays copyable).
    std::shared_ptr<DictionaryBuild> build_;
    std::shared_ptr<WordListAnswers> early_;
    bool owner_ = false;
    bool justWritten_ = false;  // the working copy was written in this run: its contents are recorded at its first open
    bool justBuilt_ = false;    // and written by our own build, so SQLite's page check is skipped at that open
    bool building_ = false;
    bool allRead_ = false;
    std::optional<FileChecksum> madeFrom_;  // the packaged file the copy being made was read from
    double buildShare_ = 0;
};

}  // namespace lg
