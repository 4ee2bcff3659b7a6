// Checks that the source folders call one way: reads every #include "..." of the game's folders
// and of the engine's modules, and reports each cycle between folders.
//   folder_cycles SOURCE_ROOT
// Exit status 1 when there is a cycle, 2 on a usage error or a folder it cannot read. Tests,
// tools and benchmarks are not folders of the game and are left out.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kNotGameFolders = {"tests", "tools", "bench", "docs", "data", "cmake", "build"};

// "engine/render/X.h" belongs to the module engine/render; "board/X.h" to board.
std::string folderOf(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos) return "";
    std::string top = path.substr(0, slash);
    if (top != "engine") return top;
    const auto second = path.find('/', slash + 1);
    return second == std::string::npos ? "" : path.substr(0, second);
}

bool isSource(const fs::path& p) {
    const auto e = p.extension();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc";
}

int findCycles(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: folder_cycles SOURCE_ROOT\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.starts_with(".") || name.starts_with("build") || kNotGameFolders.contains(name)) continue;
        if (name == "engine") {
            for (const auto& module : fs::directory_iterator(entry.path()))
                if (module.is_directory()) folders.push_back("engine/" + module.path().filename().string());
        } else {
            folders.push_back(name);
        }
    }
    const std::set<std::string> known(folders.begin(), folders.end());
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::map<std::string, std::map<std::string, std::string>> edges;  // from -> to -> an example file
    for (const auto& folder : folders) {
        edges[folder];
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, m, include)) {
                    const std::string to = folderOf(m[1]);
                    if (to != folder && known.contains(to) && !edges[folder].contains(to))
                        edges[folder][to] = (fs::path(folder) / entry.path().filename()).string();
                }
        }
    }

    // Strongly connected components (Tarjan): every component of more than one folder is a cycle.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> cycles;
    int next = 0;
    std::function<void(const std::string&)> strong = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, file] : edges[v]) {
            if (!index.contains(w)) {
                strong(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.contains(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1) cycles.push_back(component);
    };
    for (const auto& f : folders)
        if (!index.contains(f)) strong(f);

    std::size_t arrows = 0;
    for (const auto& [from, to] : edges) arrows += to.size();
    std::cout << "folder_cycles: " << folders.size() << " folders, " << arrows << " include arrows, " << cycles.size()
              << " cycles\n";
    for (const auto& component : cycles) {
        const std::set<std::string> members(component.begin(), component.end());
        std::cout << "cycle:";
        for (const auto& f : members) std::cout << " " << f;
        std::cout << "\n";
        for (const auto& from : members)
            for (const auto& [to, file] : edges[from])
                if (members.contains(to)) std::cout << "  " << from << " -> " << to << " (" << file << ")\n";
    }
    return cycles.empty() ? 0 : 1;
}

}  // namespace

// A folder that cannot be read is an error with its path, not a crash.
int main(int argc, char** argv) {
    try {
        return findCycles(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "folder_cycles: " << e.what() << "\n";
        return 2;
    }
}
