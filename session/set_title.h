// How the window names the open set: a line under the status labels and the window's title.
#pragma once

#include <string>

namespace cave {

// "Set: twins.cav" when a Save holds it, "Unsaved: twins.cav" when it has changes that no
// Save holds, "Unsaved: new set" before its first Save. Only the file's name, not its folder.
std::string SetLine(const std::string& set_file, bool unsaved);

// "twins.cav", or "not saved yet", then " *" when unsaved; the window system adds the
// application's name after it.
std::string SetTitle(const std::string& set_file, bool unsaved);

}  // namespace cave
