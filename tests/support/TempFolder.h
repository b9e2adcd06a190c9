#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder of its own under the system's temporary folder, made with mkdtemp so that two
// checkouts (or two test programs) running at once never share a name; removed with everything
// in it, write permission given back first, when the test ends.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bc-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    EXPECT_FALSE(path.empty()) << "cannot make a temporary folder";
  }
  ~TempFolder() {
    if (path.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto writable = fs::perms::owner_all;
    fs::permissions(path, writable, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      if (!it->is_symlink(ec)) fs::permissions(it->path(), writable, fs::perm_options::add, ec);
    }
    fs::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }

 private:
  std::filesystem::path path;
};
