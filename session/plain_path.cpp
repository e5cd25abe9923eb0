/*
 * Splits paths on slashes and rebuilds them without touching the disk; PlainPath resolves "." and
 * "..", and the other two build paths part by part.
 */
#include "session/plain_path.h"

namespace cave {

namespace {

// The parts of the path between its slashes, empty ones left out.
std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Running up to size inclusive takes the part after the last slash; empty parts from doubled
  // slashes are skipped.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

std::string PlainPath(const std::string& path) {
  if (path.empty()) return path;
  const bool absolute = path.front() == '/';
  std::vector<std::string> kept;
  for (const std::string& part : Parts(path)) {
    if (part == ".") continue;
    if (part != "..") {
      kept.push_back(part);
    } else if (!kept.empty() && kept.back() != "..") {
      kept.pop_back();
    } else if (!absolute) {
      kept.push_back(part);
    }
  }
  std::string plain = absolute ? "/" : "";
  for (std::size_t i = 0; i < kept.size(); ++i) plain += (i == 0 ? "" : "/") + kept[i];
  return plain.empty() ? "." : plain;
}

std::vector<std::string> FoldersOnTheWay(const std::string& plain_path) {
  std::vector<std::string> folders;
  std::string made = !plain_path.empty() && plain_path.front() == '/' ? "/" : "";
  for (const std::string& part : Parts(plain_path)) {
    made = PathInside(made, part);
    folders.push_back(made);
  }
  return folders;
}

std::string PathInside(const std::string& plain_path, const std::string& name) {
  if (plain_path.empty()) return name;
  return plain_path.back() == '/' ? plain_path + name : plain_path + "/" + name;
}

}  // namespace cave
