#include "session/set_title.h"

#include "core/file_port.h"

namespace cave {

namespace {

std::string ShownName(const std::string& set_file) {
  return set_file.empty() ? "not saved yet" : NameOf(set_file);
}

}  // namespace

std::string SetLine(const std::string& set_file, bool unsaved) {
  // The state comes first: a long name is cut at its end, never the state.
  if (set_file.empty()) return "Unsaved: new set";
  return (unsaved ? "Unsaved: " : "Set: ") + NameOf(set_file);
}

std::string SetTitle(const std::string& set_file, bool unsaved) {
  return ShownName(set_file) + (unsaved ? " *" : "");
}

}  // namespace cave
