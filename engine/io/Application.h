#pragma once
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace lg {

// The application as the platform sees it: its folders, quitting, opening an address.
class Application {
public:
    Application(std::filesystem::path dataPath, std::filesystem::path persistentDataPath)
        : dataPath_(std::move(dataPath)), persistentDataPath_(std::move(persistentDataPath)) {}

    [[nodiscard]] const std::filesystem::path& dataPath() const { return dataPath_; }
    [[nodiscard]] const std::filesystem::path& persistentDataPath() const { return persistentDataPath_; }

    // The screen the game is shown on, in device pixels.
    [[nodiscard]] int screenWidth() const { return screenWidth_; }
    [[nodiscard]] int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    // A strip along the bottom of the screen kept for the platform's own views (an ad banner),
    // given as its height in device pixels for a screen of a size: the game is laid out in the
    // screen above it. No rule: no strip.
    using BottomStrip = std::function<int(int screenWidth, int screenHeight)>;
    void setBottomStrip(BottomStrip strip) { bottomStrip_ = std::move(strip); }
    [[nodiscard]] int bottomStrip() const {
        return bottomStrip_ ? std::clamp(bottomStrip_(screenWidth_, screenHeight_), 0, screenHeight_ / 2) : 0;
    }
    // The height of the part of the screen the game shows itself in.
    [[nodiscard]] int gameHeight() const { return screenHeight_ - bottomStrip(); }

    void Quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // The backend decides how an address is opened (a browser on the desktop, a record in headless runs).
    void OpenURL(const std::string& url) {
        lastOpenedUrl_ = url;
        if (urlOpener_) urlOpener_(url);
    }
    void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }
    [[nodiscard]] const std::string& lastOpenedUrl() const { return lastOpenedUrl_; }

    // A short buzz of the device, where it has one (a phone's browser does; the desktop does not):
    // the backend says how. Every buzz asked for is counted, for scripts and tests.
    void vibrate(int milliseconds) {
        ++vibrations_;
        lastVibrationMs_ = milliseconds;
        if (vibrator_) vibrator_(milliseconds);
    }
    void setVibrator(std::function<void(int milliseconds)> vibrator) { vibrator_ = std::move(vibrator); }
    [[nodiscard]] int vibrations() const { return vibrations_; }
    [[nodiscard]] int lastVibrationMs() const { return lastVibrationMs_; }

    // Hands a text to the platform to share: a phone's share sheet, else the clipboard. The last
    // text is kept, for scripts and tests. The backend tells how it went (at once, or a few
    // frames later in a browser) with reportShare; with no backend (a script) the text counts as
    // copied.
    enum class ShareOutcome {
        None,
        Copied,
        SheetShown,
        Failed
    };
    void share(const std::string& text) {
        lastShared_ = text;
        if (sharer_) sharer_(text);
        else reportShare(ShareOutcome::Copied);
    }
    void setSharer(std::function<void(const std::string&)> sharer) { sharer_ = std::move(sharer); }
    [[nodiscard]] const std::string& lastShared() const { return lastShared_; }
    void reportShare(ShareOutcome outcome) {
        lastShareOutcome_ = outcome;
        ++shareReports_;
    }
    [[nodiscard]] ShareOutcome lastShareOutcome() const { return lastShareOutcome_; }
    [[nodiscard]] int shareReports() const { return shareReports_; }  // counts every report, to see a new one
    // Whether sharing can work at all here: a page over plain http on the local network has
    // neither a share sheet nor the clipboard. The backend says; it can, unless told otherwise.
    void setShareAvailable(bool available) { shareAvailable_ = available; }
    [[nodiscard]] bool shareAvailable() const { return shareAvailable_; }

    // The player's locale writes the month before the day ("Dec 25"): the backend says, from the
    // locale where the platform gives one; day first ("25 Dec") otherwise.
    void setMonthFirst(bool monthFirst) { monthFirst_ = monthFirst; }
    [[nodiscard]] bool monthFirst() const { return monthFirst_; }

    // The system asks for less motion (a browser's prefers-reduced-motion): the backend says.
    void setSystemReducesMotion(bool asks) { systemReducesMotion_ = asks; }
    [[nodiscard]] bool systemReducesMotion() const { return systemReducesMotion_; }

    // A file of the save folder was written outside the store (a working dictionary, say): where
    // saved files need copying to lasting storage (a browser's), the backend copies them.
    void savedFilesWritten() {
        if (savedFilesWriter_) savedFilesWriter_();
    }
    void setSavedFilesWriter(std::function<void()> writer) { savedFilesWriter_ = std::move(writer); }

    // The game's state as one line of JSON, for tools that watch a running game from outside
    // (a browser test reads it through the page). Empty when the game gives none.
    void setStateReport(std::function<std::string()> report) { stateReport_ = std::move(report); }
    [[nodiscard]] std::string stateReport() const { return stateReport_ ? stateReport_() : std::string(); }

private:
    std::function<std::string()> stateReport_;
    std::filesystem::path dataPath_;
    std::filesystem::path persistentDataPath_;
    std::function<void(const std::string&)> urlOpener_;
    std::function<void(int)> vibrator_;
    std::function<void(const std::string&)> sharer_;
    std::string lastShared_;
    std::function<void()> savedFilesWriter_;
    int vibrations_ = 0, lastVibrationMs_ = 0;
    BottomStrip bottomStrip_;
    std::string lastOpenedUrl_;
    bool quitRequested_ = false;
    bool systemReducesMotion_ = false;
    bool monthFirst_ = false;
    bool shareAvailable_ = true;
    ShareOutcome lastShareOutcome_ = ShareOutcome::None;
    int shareReports_ = 0;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
};

}  // namespace lg
