#include "engine/io/Resources.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <istream>
#include <memory>

namespace lg {

std::string readAll(std::istream& in) {
    std::string text;
    std::array<char, 1 << 16> block;
    while (const auto got = in.rdbuf()->sgetn(block.data(), block.size())) text.append(block.data(), static_cast<std::size_t>(got));
    return text;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    // Read straight into the text at the size the system gives, then on to the end (a file that
    // grows meanwhile is read whole): most files are small level and list files, read often.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    struct stat info {};
    std::size_t chunk = ::fstat(::fileno(in.get()), &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 1 << 16;
    std::string text;
    for (;;) {
        const std::size_t had = text.size();
        text.resize(had + chunk);
        const std::size_t got = std::fread(text.data() + had, 1, chunk, in.get());
        text.resize(had + got);
        if (got < chunk) break;
        chunk = 1 << 16;
    }
    if (std::ferror(in.get())) return std::nullopt;
    return text;
}

std::optional<std::filesystem::path> Resources::find(std::string_view path, std::string_view extension) const {
    if (auto entry = findEntry(path, extension)) return entry->path();
    return std::nullopt;
}

std::optional<std::filesystem::directory_entry> Resources::findEntry(std::string_view path, std::string_view extension) const {
    // Resource paths name files below the data folder; a path that climbs out of it is not found.
    std::filesystem::path relative{std::string(path)};
    if (relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    if (auto file = findIn(dataDir_, relative, extension)) return file;
    if (!baseDir_.empty()) return findIn(baseDir_, relative, extension);
    return std::nullopt;
}

std::optional<std::filesystem::directory_entry> Resources::findIn(const std::filesystem::path& root,
                                                                  const std::filesystem::path& relative,
                                                                  std::string_view extension) const {
    auto file = root / relative;
    file += ".";
    file += std::string(extension);
    std::error_code ec;
    std::filesystem::directory_entry entry(file, ec);
    if (ec || !entry.is_regular_file(ec)) return std::nullopt;  // false too when it cannot be told
    return entry;
}

std::optional<std::filesystem::path> Resources::coming(std::string_view path, std::string_view extension) const {
    if (!arrivals_) return std::nullopt;
    std::filesystem::path relative{std::string(path)};
    if (relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    auto file = dataDir_ / relative;
    file += ".";
    file += std::string(extension);
    if (!arrivals_->pending(file.string())) return std::nullopt;
    return file;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = find(path, "txt");
    if (!file) return std::nullopt;
    return readFile(*file);
}

}  // namespace lg
