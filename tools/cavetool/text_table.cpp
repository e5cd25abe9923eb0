/*
 * Collects rows of strings with the header first, and when rendered pads each column to its widest
 * cell.
 */
#include "tools/cavetool/text_table.h"

#include <algorithm>

namespace cavetool {

TextTable::TextTable(std::vector<std::string> headers, std::vector<bool> left_aligned)
    : left_(std::move(left_aligned)) {
  rows_.push_back(std::move(headers));
}

void TextTable::AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

std::size_t DisplayWidth(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string TextTable::Render(const std::string& indent) const {
  // The column count comes from left_aligned: cells past it are dropped, and missing cells render
  // empty.
  std::vector<std::size_t> widths(left_.size(), 0);
  for (const auto& row : rows_) {
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
  }
  std::string out;
  for (const auto& row : rows_) {
    std::string line = indent;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const std::string cell = c < row.size() ? row[c] : "";
      const std::string pad(widths[c] - DisplayWidth(cell), ' ');
      if (c) line += "  ";
      line += left_[c] ? cell + pad : pad + cell;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

}  // namespace cavetool
