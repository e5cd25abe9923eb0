// A plain text table with aligned columns, for cavetool's listings.
#pragma once

#include <string>
#include <vector>

namespace cavetool {

class TextTable {
 public:
  // left_aligned says for each column whether its text is aligned left (else right).
  TextTable(std::vector<std::string> headers, std::vector<bool> left_aligned);
  void AddRow(std::vector<std::string> cells);
  // Every line begins with the indent; columns are two spaces apart.
  std::string Render(const std::string& indent) const;

 private:
  std::vector<std::vector<std::string>> rows_;
  std::vector<bool> left_;
};

// The number of characters of UTF-8 text, as a terminal shows them.
std::size_t DisplayWidth(const std::string& utf8);

}  // namespace cavetool
