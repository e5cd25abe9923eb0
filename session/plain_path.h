// Path arithmetic on strings that never looks at the disk: a path in its plain form and the
// folders on the way to it.
#pragma once

#include <string>
#include <vector>

namespace cave {

// The path with "." and empty parts dropped and each name followed by ".." taken out with
// it ("a//b/../c/" is "a/c"), as std::filesystem's lexically_normal does; ".." at the root
// stays at the root. Without a trailing '/' unless it is the root; "." when nothing is left
// of a relative path, and "" for "".
std::string PlainPath(const std::string& path);

// Every folder from the top down to the plain path itself, the root left out:
// "/a/b" gives "/a" and "/a/b", "a/b" gives "a" and "a/b", "/" and "" give none.
std::vector<std::string> FoldersOnTheWay(const std::string& plain_path);

// A name inside a plain path: "" is the current folder and "/" the root.
std::string PathInside(const std::string& plain_path, const std::string& name);

}  // namespace cave
