// The save folder's lock: a folder it cannot be taken in is refused with the reason that is true.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/SaveFolderLock.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

constexpr int kCannotLeaveRoot = 40;

// Each case runs in a child process that is not root, since root writes into any folder and a
// read-only one would stop nothing; the child sends back the reason its lock gave.
TEST(SaveFolderLockTest, ALockThatCannotBeTakenNamesTheTrueReason) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                          fs::perms::others_exec;
    fs::permissions(dir.path(), readable);
    fs::create_directories(dir / "read-only");
    fs::permissions(dir / "read-only", readable & ~fs::perms::owner_write);
    { std::ofstream(dir / "a-file") << "a file where a folder should be"; }
    fs::create_directories(dir / "taken" / "lettergrove.lock");

    struct Case {
        fs::path folder;
        std::string said;
    };
    const Case cases[] = {
        {dir / "read-only" / "save", (dir / "read-only" / "save").string() + " cannot be made (Permission denied)"},
        {dir / "a-file" / "save", (dir / "a-file" / "save").string() + " cannot be made (Not a directory)"},
        {dir / "taken", (dir / "taken" / "lettergrove.lock").string() + " cannot be made or opened (Is a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        int reply[2];
        ASSERT_EQ(pipe(reply), 0);
        test::ChildProcess child([&](test::ChildProcess::Steps&) {
            close(reply[0]);
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kCannotLeaveRoot);
            SaveFolderLock lock(c.folder);
            const std::string said = lock.held() ? "held" : lock.error();
            if (write(reply[1], said.data(), said.size()) != static_cast<ssize_t>(said.size())) _exit(41);
            _exit(0);
        });
        close(reply[1]);
        std::string said;
        char buffer[256];
        for (ssize_t n; (n = read(reply[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
        close(reply[0]);
        const int status = child.wait();
        if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotLeaveRoot)
            GTEST_SKIP() << "running as root, the test cannot become another user, and root is stopped by no folder's permissions";
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.folder;
        EXPECT_EQ(said, c.said);
    }
}

}  // namespace
}  // namespace lg
