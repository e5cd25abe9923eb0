// A PNG encoder for 8-bit RGB pictures that takes the picture a band of rows at a time, so
// that a large picture never has to be held whole.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "core/cave_record.h"

namespace cavetool {

class PngWriter {
 public:
  // Starts a width x height picture whose rows come in bands of at most band_rows; the PNG
  // bytes go into out.
  PngWriter(int width, int height, int band_rows, cave::Bytes& out);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Where row r of the next band goes: width pixels of red, green and blue bytes.
  std::uint8_t* Row(int r) { return band_.data() + static_cast<std::size_t>(r) * row_size_ + 1; }
  // Encodes the first rows of the band.
  void AddBand(int rows);
  // Ends the picture; out then holds the whole file.
  void Finish();

 private:
  void Deflate(const std::uint8_t* bytes, std::size_t size, int flush);
  void Chunk(const char* type, const std::uint8_t* data, std::size_t size);

  std::size_t row_size_;  // a filter byte and three bytes a pixel
  std::vector<std::uint8_t> band_;
  std::vector<std::uint8_t> staging_;
  cave::Bytes& out_;
  z_stream zip_{};
  std::size_t data_start_ = 0;  // where the one IDAT chunk's data begins in out_
};

}  // namespace cavetool
