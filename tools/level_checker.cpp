// Checks level files against the level format:
//   level_checker FILE_OR_FOLDER...
// Prints every broken rule as FILE:LINE: message. Exit status 1 when any file has a fault
// (warnings included: a shipped level should have none), 2 on a usage error.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

#include "formats/LevelChecker.h"
#include "engine/io/Resources.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: level_checker FILE_OR_FOLDER...\n";
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.path().extension() == ".txt") files.push_back(entry.path());
        } else {
            files.push_back(arg);
        }
    }
    std::sort(files.begin(), files.end());
    int faulty = 0;
    for (const auto& file : files) {
        const auto text = lg::readFile(file);
        if (!text) {
            std::cout << file.string() << ":1: cannot be read\n";
            ++faulty;
            continue;
        }
        const auto faults = lg::checkLevelText(*text);
        std::cout << lg::describeFaults(file.string(), faults);
        if (!faults.empty()) ++faulty;
    }
    std::cout << "level_checker: " << files.size() << " files, " << faulty << " with faults\n";
    return faulty == 0 ? 0 : 1;
}
