/*
 * Turns a file's bytes into a list of cave records, whatever its kind, and converts cave names
 * between Latin-1 and UTF-8. DetectKind decides the kind from the leading bytes. LoadBytes then
 * splits a set, takes a record whole, or converts a version-1 cave into a record, so callers only
 * ever see records. DecodeForTool and ConvertVersion1 turn bytes into a TACave for commands that
 * need its fields and cells.
 */
#include "tools/cavetool/cave_file.h"

#include "core/file_io.h"
#include "exchange/cave_set_file.h"
#include "exchange/version1_cave.h"

namespace cavetool {

const char* KindName(FileKind kind) {
  switch (kind) {
    case FileKind::kCaveSet:
      return "cave set";
    case FileKind::kCaveRecord:
      return "cave record";
    case FileKind::kVersion1:
      return "version-1 cave";
    case FileKind::kUnknown:
      break;
  }
  return "unknown";
}

// The two magics are tried in this order and the first match wins. A version-1 cave is recognised
// only by LooksLikeVersion1, and only after both magics fail.
FileKind DetectKind(cave::ByteView bytes) {
  auto starts = [&](std::string_view magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
  };
  if (starts(cave::kSetMagic)) return FileKind::kCaveSet;
  if (starts(cave::kRecordMagic)) return FileKind::kCaveRecord;
  if (cave::LooksLikeVersion1(bytes)) return FileKind::kVersion1;
  return FileKind::kUnknown;
}

// out.path is set first, so it names the file even when reading fails. In that case kind and
// records keep what they held.
std::optional<std::string> LoadFile(const std::string& path, LoadedFile& out) {
  out.path = path;
  cave::Bytes bytes;
  try {
    bytes = cave::ReadWholeFile(path);
  } catch (const cave::FileError& e) {
    return std::string(e.what());
  }
  return LoadBytes(bytes, out);
}

// Records are cleared first, so an unknown kind leaves an empty list. A single record is kept
// whole and unparsed. A set's error carries its byte offset, as in "byte 12: ...". A version-1
// cave becomes the one record that WriteCaveRecord makes of it.
std::optional<std::string> LoadBytes(const cave::Bytes& bytes, LoadedFile& out) {
  out.records.clear();
  out.kind = DetectKind(bytes);
  switch (out.kind) {
    case FileKind::kUnknown:
      return std::string("not a cave set, a cave record or a version-1 cave");
    case FileKind::kCaveRecord:
      out.records.push_back(bytes);
      return std::nullopt;
    case FileKind::kCaveSet: {
      cave::SetParse parsed = cave::ParseCaveSet(bytes);
      if (parsed.problem != cave::SetProblem::kNone) {
        return "byte " + std::to_string(parsed.offset) + ": " + parsed.message;
      }
      out.records = std::move(parsed.records);
      return std::nullopt;
    }
    case FileKind::kVersion1: {
      cave::TACave converted;
      std::string error;
      if (!ConvertVersion1(bytes, converted, error)) return error;
      cave::ProgressPort quiet;
      out.records.emplace_back();
      cave::WriteCaveRecord(converted, out.records.back(), quiet);
      return std::nullopt;
    }
  }
  // Reached only when kind holds a value that is none of the enumerators.
  return std::string("unreadable");
}

bool DecodeForTool(cave::ByteView record, cave::TACave& cave) {
  // A record that reads sets every field but the cells and the counts, so only those are
  // cleared beforehand, in place: a whole empty cave made and copied costs twice the cells.
  cave.Cells.fill(0);
  cave::ProgressPort quiet;
  if (cave::ReadCaveRecord(record, cave, quiet) != cave::RecordRead::kRead) {
    // A failed read leaves the cave default, not half filled.
    cave = cave::TACave{};
    return false;
  }
  cave::RecountTiles(cave);
  return true;
}

bool ConvertVersion1(cave::ByteView file, cave::TACave& cave, std::string& error) {
  const cave::Version1Parse parsed = cave::ParseVersion1Cave(file);
  if (parsed.problem != cave::Version1Problem::kNone) {
    error = std::string(cave::kNotVersion1Message) + " (" + parsed.detail + ")";
    return false;
  }
  cave::GridPort grid;
  cave::ProgressPort quiet;
  // The default cave is made first, so whatever FillFromVersion1 does not set keeps its default
  // value.
  cave::CreateDefaultCave(cave, grid);
  cave::FillFromVersion1(parsed.cave, cave, quiet);
  return true;
}

std::string DisplayName(std::string latin1) {
  for (char& ch : latin1) {
    const auto c = static_cast<unsigned char>(ch);
    // Codes 0 to 31 and 127 to 159 are the C0 and C1 control characters, and each becomes '?'
    // before encoding.
    if (c < 32 || (c >= 127 && c < 160)) ch = '?';
  }
  return Latin1ToUtf8(latin1);
}

std::string Latin1ToUtf8(const std::string& latin1) {
  std::string out;
  for (char ch : latin1) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      // Each byte from 0x80 up takes two bytes. For example, 0xE9 gives 0xC0|3 = 0xC3 and then
      // 0x80|0x29 = 0xA9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::optional<std::string> Utf8ToLatin1(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      // Only the lead bytes 0xC2 and 0xC3, followed by a continuation byte, map into Latin-1. For
      // example, 0xC3 0xA9 gives (3<<6)|0x29 = 0xE9. Any other byte from 0x80 up, or a lead byte
      // at the very end, returns nothing.
      out.push_back(static_cast<char>(((c & 0x03) << 6) | (utf8[++i] & 0x3F)));
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace cavetool
