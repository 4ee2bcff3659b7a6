#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/DataArrivals.h"

namespace lg::test {

// Files "on their way" as a test says: pending until the test says they have come.
class FakeArrivals : public DataArrivals {
public:
    std::set<std::string> onTheWay;
    std::vector<std::string> wanted;
    std::map<std::string, std::pair<int, int>> sizes;
    double share = 1;  // what playDataShare() gives while anything is on its way

    [[nodiscard]] bool pending(const std::string& file) const override { return onTheWay.contains(file); }
    void want(const std::string& file) override { wanted.push_back(file); }
    [[nodiscard]] std::optional<std::pair<int, int>> pictureSize(const std::string& file) const override {
        const auto it = sizes.find(file);
        return it == sizes.end() ? std::nullopt : std::optional(it->second);
    }
    [[nodiscard]] double playDataShare() const override { return onTheWay.empty() ? 1 : share; }
    [[nodiscard]] bool wasWanted(const std::string& file) const {
        for (const auto& w : wanted)
            if (w == file) return true;
        return false;
    }
};

}  // namespace lg::test
