/*
 * Writes an 8-bit RGB PNG into a byte buffer while the rows arrive band by band. The constructor
 * writes the signature, the IHDR chunk and the head of a single IDAT chunk. Each AddBand deflates
 * the filled rows of band_ into that IDAT through the staging buffer. Finish flushes zlib, patches
 * the IDAT length, and appends its CRC and the IEND chunk. Calls must come in that order, with
 * Finish called once, because the IDAT length is only known at the end.
 */
#include "tools/cavetool/png_writer.h"

#include <cstring>
#include <stdexcept>

namespace cavetool {

namespace {

// Level 3 finds the repeats of a tiled picture nearly as well as the default level, in
// half the time.
constexpr int kCompressionLevel = 3;

// Appends the four bytes most significant first, so 0x01020304 becomes 01 02 03 04, the byte order
// PNG uses for every length and CRC.
void PutBigEndian(cave::Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void SetBigEndian(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

PngWriter::PngWriter(int width, int height, int band_rows, cave::Bytes& out)
    : row_size_(static_cast<std::size_t>(width) * 3 + 1),
      // Each row starts with its filter type, 0: the bytes as they are.
      band_(row_size_ * static_cast<std::size_t>(band_rows), 0),
      staging_(1 << 16),
      out_(out) {
  if (deflateInit(&zip_, kCompressionLevel) != Z_OK) throw std::runtime_error("zlib failed");
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // assign replaces whatever out held, so the file always begins with the signature.
  out_.assign(std::begin(kSignature), std::end(kSignature));
  // Bytes 10 to 12 (compression, filter and interlace) stay zero.
  std::uint8_t header[13] = {};
  SetBigEndian(header, static_cast<std::uint32_t>(width));
  SetBigEndian(header + 4, static_cast<std::uint32_t>(height));
  header[8] = 8;  // bits per sample
  header[9] = 2;  // red, green, blue; no palette, no alpha
  Chunk("IHDR", header, sizeof header);
  // One IDAT chunk; its length is filled in at the end.
  PutBigEndian(out_, 0);
  out_.insert(out_.end(), {'I', 'D', 'A', 'T'});
  data_start_ = out_.size();
}

PngWriter::~PngWriter() { deflateEnd(&zip_); }

void PngWriter::AddBand(int rows) {
  Deflate(band_.data(), row_size_ * static_cast<std::size_t>(rows), Z_NO_FLUSH);
}

void PngWriter::Finish() {
  Deflate(nullptr, 0, Z_FINISH);
  const std::size_t length = out_.size() - data_start_;
  // The length field sits eight bytes before the data, ahead of the four type bytes.
  SetBigEndian(out_.data() + data_start_ - 8, static_cast<std::uint32_t>(length));
  const uLong crc =
      crc32(crc32(0, nullptr, 0), out_.data() + data_start_ - 4, static_cast<uInt>(length + 4));
  PutBigEndian(out_, static_cast<std::uint32_t>(crc));
  Chunk("IEND", nullptr, 0);
}

void PngWriter::Deflate(const std::uint8_t* bytes, std::size_t size, int flush) {
  zip_.next_in = const_cast<Bytef*>(bytes);
  zip_.avail_in = static_cast<uInt>(size);
  int result = Z_OK;
  do {
    zip_.next_out = staging_.data();
    zip_.avail_out = static_cast<uInt>(staging_.size());
    result = deflate(&zip_, flush);
    if (result == Z_STREAM_ERROR) throw std::runtime_error("zlib failed");
    out_.insert(out_.end(), staging_.data(), zip_.next_out);
  } while (zip_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
}

void PngWriter::Chunk(const char* type, const std::uint8_t* data, std::size_t size) {
  PutBigEndian(out_, static_cast<std::uint32_t>(size));
  const std::size_t start = out_.size();
  out_.insert(out_.end(), type, type + 4);
  if (size > 0) out_.insert(out_.end(), data, data + size);
  const uLong crc =
      crc32(crc32(0, nullptr, 0), out_.data() + start, static_cast<uInt>(out_.size() - start));
  PutBigEndian(out_, static_cast<std::uint32_t>(crc));
}

}  // namespace cavetool
