#include "bench/plain_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace cave::bench {

namespace {

void WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) throw std::runtime_error("write failed");
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

std::size_t ReadAll(int fd, Bytes& buffer) {
  std::size_t size = 0;
  for (;;) {
    if (buffer.size() - size < 65536) buffer.resize(size + 65536);
    const ssize_t n = ::read(fd, buffer.data() + size, buffer.size() - size);
    if (n < 0) throw std::runtime_error("read failed");
    if (n == 0) return size;
    size += static_cast<std::size_t>(n);
  }
}

}  // namespace

void PlainWrite(const std::string& path, ByteView bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  WriteAll(fd, bytes.data(), bytes.size());
  ::close(fd);
}

std::size_t PlainRead(const std::string& path, Bytes& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  const std::size_t size = ReadAll(fd, buffer);
  ::close(fd);
  return size;
}

void PlainConcatenate(const std::vector<std::string>& inputs, const std::string& output,
                      Bytes& buffer) {
  const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) throw std::runtime_error("cannot create " + output);
  for (const std::string& input : inputs) {
    const std::size_t size = PlainRead(input, buffer);
    WriteAll(out, buffer.data(), size);
  }
  // Save flushes its file to the disk once before it renames it into place; the copy does
  // the same, so the ratio shows what Save adds and not the disk's speed.
  ::fsync(out);
  ::close(out);
}

}  // namespace cave::bench
