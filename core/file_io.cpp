#include "core/file_io.h"

#include <cstdio>
#include <memory>

namespace cave {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

Bytes ReadWholeFile(const std::string& path, std::size_t max_bytes) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) throw FileError("Cannot open file " + path);
  Bytes bytes;
  std::uint8_t chunk[65536];
  while (bytes.size() < max_bytes) {
    const std::size_t want = std::min(sizeof chunk, max_bytes - bytes.size());
    const std::size_t got = std::fread(chunk, 1, want, file.get());
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < want) {
      if (std::ferror(file.get())) throw FileError("Cannot open file " + path);
      break;
    }
  }
  return bytes;
}

void WriteWholeFile(const std::string& path, ByteView bytes) {
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) throw FileError("Cannot create file " + path);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  if (!written || std::fclose(file.release()) != 0) throw FileError("Cannot create file " + path);
}

}  // namespace cave
