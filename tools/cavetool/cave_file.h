// A file cavetool was given, whatever its kind, as the caves it holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/cave.h"
#include "core/cave_record.h"

namespace cavetool {

enum class FileKind { kCaveSet, kCaveRecord, kVersion1, kUnknown };

const char* KindName(FileKind kind);
FileKind DetectKind(cave::ByteView bytes);

struct LoadedFile {
  std::string path;
  FileKind kind = FileKind::kUnknown;
  // The record of each cave as stored; for a version-1 cave, the record the editor's import
  // makes of it.
  std::vector<cave::Bytes> records;
};

// Reads a file and splits it into caves. Returns an error text when the file cannot be read
// or its structure is not sound (the caves themselves are not decoded here).
std::optional<std::string> LoadFile(const std::string& path, LoadedFile& out);

// The same for bytes already read; out.path is left as it was.
std::optional<std::string> LoadBytes(const cave::Bytes& bytes, LoadedFile& out);

// Decodes a record into a cave whose cells are all 0 beforehand, and counts its tiles.
// False for a damaged record.
bool DecodeForTool(cave::ByteView record, cave::TACave& cave);

// The cave a version-1 file becomes in the editor: the default cave filled from the file.
// False, with the editor's message in error, when the file is not a sound version-1 cave.
bool ConvertVersion1(cave::ByteView file, cave::TACave& cave, std::string& error);

// A Latin-1 name as a terminal can show it, in UTF-8: control characters become '?'.
std::string DisplayName(std::string latin1);

// Latin-1 bytes to UTF-8 and back; the back way fails on characters beyond U+00FF.
std::string Latin1ToUtf8(const std::string& latin1);
std::optional<std::string> Utf8ToLatin1(const std::string& utf8);

}  // namespace cavetool
