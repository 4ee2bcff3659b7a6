/*
 * Makes a uniquely named folder under the system's temporary path and removes it with its object.
 */
#include "tests/support/TempDir.h"

#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace lg::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lettergrove-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // With ec, a failed removal is not thrown from the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace lg::test
