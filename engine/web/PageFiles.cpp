// The files the page fetches after the game has started (the page's loader, index.html, keeps
// the list as Module.lettergroveFiles): what is still to come, asked for ahead when the game
// needs it, with the size of each picture known before it comes.
#include <emscripten.h>

#include "engine/io/DataArrivals.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameLoop.h"

// clang-format off

EM_JS(int, lettergroveFilePending, (const char* file), {
    return Module.lettergroveFiles && Module.lettergroveFiles.pending(UTF8ToString(file)) ? 1 : 0;
});
EM_JS(void, lettergroveFileWanted, (const char* file), {
    if (Module.lettergroveFiles) Module.lettergroveFiles.want(UTF8ToString(file));
});
// Width * 65536 + height, or 0 when the size is not known.
EM_JS(int, lettergroveFilePictureSize, (const char* file), {
    var size = Module.lettergroveFiles && Module.lettergroveFiles.pictureSize(UTF8ToString(file));
    return size ? size[0] * 65536 + size[1] : 0;
});
EM_JS(double, lettergroveFilesPlayShare, (), {
    return Module.lettergroveFiles ? Module.lettergroveFiles.playShare() : 1;
});
// clang-format on

namespace lg {

namespace {

class PageFiles : public DataArrivals {
public:
    [[nodiscard]] bool pending(const std::string& file) const override { return lettergroveFilePending(file.c_str()) != 0; }
    void want(const std::string& file) override { lettergroveFileWanted(file.c_str()); }
    [[nodiscard]] std::optional<std::pair<int, int>> pictureSize(const std::string& file) const override {
        const int packed = lettergroveFilePictureSize(file.c_str());
        if (packed <= 0) return std::nullopt;
        return std::pair{packed / 65536, packed % 65536};
    }
    [[nodiscard]] double playDataShare() const override { return lettergroveFilesPlayShare(); }
};

PageFiles pageFiles;

}  // namespace

void preparePlatform(Engine& engine) {
    EM_ASM({ performance.mark('lettergrove: the game starts'); });
    engine.resources().setArrivals(&pageFiles);
}

}  // namespace lg
