// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace cave::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the editor's base folder: with a trailing separator.
  std::string base() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

}  // namespace cave::testing
