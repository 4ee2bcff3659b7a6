/*
 * Turns the text of a map layout into a checked MapLayout, or into a list of faults with their
 * line numbers. Reader cuts each line into fields, the first field picks a handler from a table,
 * and the handler checks the values and stores them in the layout being built. Rules about the map
 * as a whole are checked after the last line, and the layout is handed out only when there is no
 * fault at all. The shipped file goes through the same reader, both for the map itself and for
 * counting the levels.
 */
#include "map/MapLayout.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Engine.h"
#include "formats/Text.h"

namespace lg {

namespace {

// What a layout's numbers may be: a map of world units a few screens across, walked in seconds.
constexpr float kMaxCoordinate = 100'000;
constexpr float kMaxCameraSize = 1'000;
constexpr float kMinSpeed = 0.5f, kMaxSpeed = 10'000;

// Good for one text only: the layout, the faults and the sets of used numbers and waypoints build
// up during run, which then moves the results out. Reading another text takes a new Reader.
class Reader {
public:
    MapLayoutRead run(std::string_view text) {
        int number = 0;
        for (const auto& raw : splitLines(text)) {
            line_ = ++number;
            std::string_view content = raw;
            // The cut comes before the split, so a '#' ends the content wherever it stands, even
            // inside a value.
            if (const auto hash = content.find('#'); hash != std::string_view::npos) content = content.substr(0, hash);
            fields_ = splitDroppingEmpty(trimmed(content), " ");
            for (auto& f : fields_) f = std::string(trimmed(f));
            // Blank and comment-only lines are skipped but already counted, so fault lines match
            // the file. The handlers rely on this too: fields_[0] exists in all of them.
            if (fields_.empty()) continue;
            readLine();
        }
        checkWhole(number);
        MapLayoutRead out;
        out.faults = std::move(faults_);
        // All or nothing: handlers may store a value after reporting a fault in it, as picture()
        // and bounds() do, because one fault is enough to keep the layout from leaving here.
        if (out.faults.empty()) out.layout = std::move(layout_);
        return out;
    }

private:
    // Keeps empty lines, since line numbers are counted from the result: "a\n\nb\n" gives "a", ""
    // and "b". An empty text gives one empty line.
    static std::vector<std::string> splitLines(std::string_view text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start <= text.size()) {
            const auto end = text.find('\n', start);
            lines.emplace_back(text.substr(start, (end == std::string_view::npos ? text.size() : end) - start));
            if (end == std::string_view::npos || end + 1 == text.size()) break;  // a last line feed ends the last line
            start = end + 1;
        }
        return lines;
    }

    void fault(std::string message) { faults_.push_back({line_, std::move(message)}); }

    bool count(std::size_t n) {
        // The key itself is a field, hence n + 1. The match must be exact; after it a handler can
        // index fields_[1] to fields_[n] without checking.
        if (fields_.size() == n + 1) return true;
        fault(fields_[0] + " needs " + std::to_string(n) + (n == 1 ? " value, not " : " values, not ") + std::to_string(fields_.size() - 1));
        return false;
    }
    // A finite number within lo..hi; a refused one is reported and nothing is stored.
    bool decimal(std::size_t i, float& out, float lo = -kMaxCoordinate, float hi = kMaxCoordinate) {
        float value = 0;
        if (!parseFloat(fields_[i], value)) {
            fault(fields_[0] + " value is not a number: '" + fields_[i] + "'");
            return false;
        }
        if (value < lo || value > hi) {
            fault(fields_[0] + " value must be from " + shortNumber(lo) + " to " + shortNumber(hi) + ", not " + fields_[i]);
            return false;
        }
        out = value;
        return true;
    }
    // A stream drops trailing zeros where std::to_string would keep six decimals: 0.5 reads "0.5",
    // not "0.500000".
    static std::string shortNumber(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    bool integer(std::size_t i, int& out) {
        if (parseInt(fields_[i], out)) return true;
        fault(fields_[0] + " value is not a whole number: '" + fields_[i] + "'");
        return false;
    }

    // The keys a line may start with, how many values each takes and what reads them; a handler
    // runs once the line has the right number of values.
    struct Key {
        std::string_view name;
        std::size_t values;
        void (Reader::*read)();
    };

    // Keys match exactly, capitals included. A repeated key is no fault: for single values the
    // last line wins, while WAYPOINT and NODE lines add up.
    void readLine() {
        static constexpr Key kKeys[] = {
            {"CAMERA", 1, &Reader::camera},
            {"BACKGROUND", 2, &Reader::background},
            {"PICTURE", 4, &Reader::picture},
            {"BOUNDS", 4, &Reader::bounds},
            {"TRANSLATION", 1, &Reader::translation},
            {"STARS", 1, &Reader::stars},
            {"CURVED", 1, &Reader::curved},
            {"SPEED", 1, &Reader::speed},
            {"WAYPOINT", 2, &Reader::waypoint},
            {"NODE", 2, &Reader::node},
        };
        const std::string& key = fields_[0];
        const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Key& k) { return k.name == key; });
        if (found == std::end(kKeys)) fault("unknown key '" + key + "'");
        else if (count(found->values)) (this->*found->read)();
    }

    void camera() {
        float a = 0;
        // The range reaches below zero on purpose, so that a size of 0 or less gets the plainer
        // message that follows instead of the one about a range.
        if (!decimal(1, a, -kMaxCameraSize, kMaxCameraSize)) return;
        if (a <= 0) fault("CAMERA size must be above 0, not " + fields_[1]);
        else layout_.cameraSize = a;
    }
    void background() {
        int n = 0;
        if (!integer(2, n)) return;
        layout_.background = fields_[1];
        if (n < 1 || n > 64) fault("BACKGROUND needs 1 to 64 tiles, not " + fields_[2]);
        else layout_.backgroundTiles = n;
    }
    // Four numbers in a row, from field 1: a rectangle's.
    bool four(float& a, float& b, float& c, float& d) { return decimal(1, a) && decimal(2, b) && decimal(3, c) && decimal(4, d); }
    void picture() {
        float a = 0, b = 0, c = 0, d = 0;
        if (!four(a, b, c, d)) return;
        if (c <= 0 || d <= 0) fault("PICTURE width and height must be above 0");
        // The file gives the left bottom corner, Rect wants the centre: "PICTURE -5 -10 10 20"
        // becomes centre (0, 0) and size (10, 20).
        layout_.picture = {{a + c / 2, b + d / 2}, {c, d}};
        picture_ = true;
    }
    void bounds() {
        float a = 0, b = 0, c = 0, d = 0;
        if (!four(a, b, c, d)) return;
        if (c <= a || d <= b) fault("BOUNDS must give a minimum below each maximum");
        // Here the file gives two corners: "BOUNDS 0 0 10 20" becomes centre (5, 10) and size (10,
        // 20).
        layout_.bounds = {{(a + c) / 2, (b + d) / 2}, {c - a, d - b}};
        bounds_ = true;
    }
    void translation() {
        if (fields_[1] == "Walk") layout_.translation = TranslationType::Walk;
        else if (fields_[1] == "Teleportation") layout_.translation = TranslationType::Teleportation;
        else fault("TRANSLATION must be Walk or Teleportation, not '" + fields_[1] + "'");
    }
    void stars() {
        if (fields_[1] == "Separated") layout_.stars = StarsType::Separated;
        else if (fields_[1] == "Solid") layout_.stars = StarsType::Solid;
        else fault("STARS must be Separated or Solid, not '" + fields_[1] + "'");
    }
    void curved() {
        int n = 0;
        if (integer(1, n)) layout_.curved = n != 0;
    }
    void speed() {
        float a = 0;
        if (!decimal(1, a, -kMaxSpeed, kMaxSpeed)) return;
        // Too slow and too fast are told apart: "SPEED 0.2" is answered here, "SPEED 20000" by the
        // range check in decimal().
        if (a < kMinSpeed) fault("SPEED must be at least " + shortNumber(kMinSpeed) + " units a second, not " + fields_[1]);
        else layout_.speed = a;
    }
    void waypoint() {
        float a = 0, b = 0;
        // A refused waypoint is not added, so the ones after it move down by one, and a NODE line
        // further on may be reported as a consequence. The earliest fault is the one to mend
        // first.
        if (decimal(1, a) && decimal(2, b)) layout_.waypoints.push_back({a, b});
    }
    // Waypoints are counted from 0 in file order, and only those already read count, so a WAYPOINT
    // line must come before the NODE that uses it. After three waypoints, 0 to 2 are accepted. The
    // number is taken as soon as it is inserted, even if the waypoint is then refused.
    void node() {
        int n = 0, m = 0;
        if (!integer(1, n) || !integer(2, m)) return;
        if (n < 1) fault("NODE level number must be 1 or more, not " + fields_[1]);
        else if (!numbers_.insert(n).second) fault("NODE " + fields_[1] + " is on the map twice");
        else if (m < 0 || m >= static_cast<int>(layout_.waypoints.size()))
            fault("NODE " + fields_[1] + " stands on waypoint " + fields_[2] + ", but the path has only " +
                  std::to_string(layout_.waypoints.size()) + " waypoints before this line");
        else if (const auto taken = nodeOn_.find(m); taken != nodeOn_.end())
            fault("NODE " + fields_[1] + " stands on waypoint " + fields_[2] + ", where NODE " + std::to_string(taken->second) +
                  " stands already");
        else {
            layout_.nodes.push_back({n, m});
            nodeOn_[m] = n;
        }
    }

    void checkWhole(int lastLine) {
        // Faults of the whole file are put on its last line, which also keeps the list in line
        // order.
        line_ = lastLine;
        if (layout_.nodes.empty()) fault("no NODE line: the map has no level");
        if (!bounds_) fault("no BOUNDS line");
        if (layout_.backgroundTiles > 0 && !picture_) fault("a BACKGROUND without a PICTURE line");
    }

    MapLayout layout_;
    std::vector<MapLayoutFault> faults_;
    std::vector<std::string> fields_;
    std::set<int> numbers_;
    std::map<int, int> nodeOn_;  // waypoint -> the level standing on it
    int line_ = 0;
    bool bounds_ = false, picture_ = false;
};

}  // namespace

MapLayoutRead readMapLayout(std::string_view text) { return Reader().run(text); }

namespace {

constexpr const char* kShippedLayout = "Map/layout";

MapLayoutRead readShipped(Engine& engine) {
    const auto file = engine.resources().find(kShippedLayout, "txt");
    const auto text = file ? readFile(*file) : std::nullopt;
    // An empty result, with neither layout nor faults, means the file could not be found or read.
    // readMapLayout never returns that, so callers can tell a missing file from a broken one.
    if (!text) return {};
    return readMapLayout(*text);
}

}  // namespace

std::optional<MapLayout> readShippedMapLayout(Engine& engine, std::string& fault) {
    MapLayoutRead read = readShipped(engine);
    if (!read.layout && read.faults.empty()) {
        fault = "Map/layout.txt: not found";
        engine.log().error(fault);
        return std::nullopt;
    }
    for (const auto& f : read.faults) engine.log().error("Map/layout.txt:" + std::to_string(f.line) + ": " + f.message);
    // Without a layout there is at least one fault here, as the case of none returned above, so
    // front() is valid. When the layout is good, the caller's string is left as it was.
    if (!read.layout) fault = "Map/layout.txt, line " + std::to_string(read.faults.front().line) + ": " + read.faults.front().message;
    return std::move(read.layout);
}

int levelsOnTheMap(Engine& engine) {
    // Read quietly: the map scene reports a broken layout when it is opened.
    if (const MapLayoutRead read = readShipped(engine); read.layout) return static_cast<int>(read.layout->nodes.size());
    // Counting stops at the first gap: with files 1, 2 and 4 the answer is 2.
    int levels = 0;
    while (engine.resources().find("Levels/" + std::to_string(levels + 1), "txt")) ++levels;
    return levels;
}

}  // namespace lg
