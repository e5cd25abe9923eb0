// cavetool: inspect, validate, check, compare, convert, render and build cave files, and weigh
// how fair a cave is to both players, without a window.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "tools/cavetool/commands.h"

namespace {

// Standard output, written with write(2) so that the reason of the first write that fails is
// known. After a failure nothing more is written: a cut output must not go on as if whole.
class StandardOutput : public std::streambuf {
 public:
  StandardOutput() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  // Writes what is still buffered; 0 when everything reached standard output, else the errno
  // of the first write that failed.
  int Finish() {
    Drain();
    return error_;
  }

 protected:
  int_type overflow(int_type ch) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }

  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain() {
    const char* at = pbase();
    while (error_ == 0 && at < pptr()) {
      const ssize_t n = ::write(STDOUT_FILENO, at, static_cast<std::size_t>(pptr() - at));
      if (n > 0) {
        at += n;
      } else if (n < 0 && errno != EINTR) {
        error_ = errno;
      } else if (n == 0) {
        error_ = EIO;  // write(2) made no progress; it would not make any the next time
      }
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
  }

  std::array<char, 1 << 16> buffer_{};
  int error_ = 0;
};

// Parses the command line and runs the command; returns its exit status. write_failed_status
// becomes the status a failed write of standard output is worth for this command.
int RunCommand(int argc, char** argv, int& write_failed_status) {
  CLI::App app{
      "cavetool: the cave editor's companion for batch work. It reads and writes exactly what "
      "the editor reads and writes.\nA file's kind is found from its content: a cave set "
      "(\"QNCS\"), a single cave record (\"QN2C:\") or a version-1 cave.",
      "cavetool"};
  app.require_subcommand(1);
  app.fallthrough(false);

  std::vector<std::string> files;
  std::string file, out, gfx = cavetool::DefaultGfxDir();
  std::optional<int> cave_index;
  int extract_index = 0;
  bool record = false;
  int status = cavetool::kExitOk;

  auto* info = app.add_subcommand(
      "info",
      "For each file: its kind and, per cave, position, name, size, record bytes and counts.");
  info->add_option("FILE", files, "cave set, cave record or version-1 cave")->required();
  info->callback([&] { status = cavetool::Info(files); });

  auto* validate = app.add_subcommand(
      "validate",
      "Check each file completely; one line per problem, up to 100 a file and then how many "
      "more. Exit 0 only when all are sound.");
  validate->add_option("FILE", files, "files to check")->required();
  validate->callback([&] { status = cavetool::Validate(files); });

  auto* dump = app.add_subcommand("dump", "Write the caves of a file as JSON to standard output.");
  dump->add_option("FILE", file, "cave set, cave record or version-1 cave")->required();
  dump->add_option("--cave", cave_index, "only this cave, counting from 0");
  dump->callback([&] { status = cavetool::Dump(file, cave_index); });

  auto* build = app.add_subcommand("build", "Write a cave set file (or one record) from JSON.");
  build->add_option("IN", file, "JSON as dump writes it")->required();
  build->add_option("-o,--output", out, "the file to write")->required();
  build->add_flag("--record", record, "write the one cave as a single cave record");
  build->callback([&] { status = cavetool::Build(file, out, record); });

  auto* import_v1 = app.add_subcommand(
      "import-v1", "Convert version-1 caves, in the given order, into a new cave set.");
  import_v1->add_option("V1FILE", files, "version-1 caves")->required();
  import_v1->add_option("-o,--output", out, "the cave set to write")->required();
  import_v1->callback([&] { status = cavetool::ImportV1(files, out); });

  auto* extract = app.add_subcommand("extract", "Write one cave of a set as a single cave record.");
  extract->add_option("SET", file, "cave set file")->required();
  extract->add_option("--cave", extract_index, "the cave, counting from 0")->required();
  extract->add_option("-o,--output", out, "the record file to write")->required();
  extract->callback([&] { status = cavetool::Extract(file, extract_index, out); });

  // Every value is taken as text, so that fill itself refuses a wrong one in a line of its own.
  cavetool::FillRequest fill_request;
  auto* fill = app.add_subcommand(
      "fill",
      "Fill a cave of a set with a base tile and up to four tiles with chances in per mille, "
      "drawn from a seed, and write a new set; the other caves stay byte for byte.");
  fill->add_option("FILE", fill_request.file, "cave set file")->required();
  fill->add_option("--cave", fill_request.cave, "the cave, counting from 0")->required();
  fill->add_option("--rect", fill_request.rect,
                   "X,Y,W,H: left column, top row, width and height (default: the inner cells)");
  fill->add_option("--base", fill_request.base, "the tile of every cell no chance picks")
      ->required();
  fill->add_option("--tile", fill_request.tiles,
                   "T:PERMILLE: a tile and its chance in per mille; up to four times")
      ->allow_extra_args(false);
  fill->add_option("--seed", fill_request.seed, "a whole number from 0 to 4294967295")->required();
  fill->add_option("--mirror", fill_request.mirror,
                   "left-right, top-bottom or point: fill the mirror image too, symmetric");
  fill->add_option("-o,--output", fill_request.out, "the cave set to write")->required();
  fill->callback([&] { status = cavetool::Fill(fill_request); });

  auto* render = app.add_subcommand(
      "render", "Draw a cave with the tile pictures, 24 x 24 pixels a cell, as a PNG.");
  render->add_option("FILE", file, "cave set, cave record or version-1 cave")->required();
  render->add_option("--cave", cave_index, "the cave, counting from 0 (default 0)");
  render->add_option("-o,--output", out, "the PNG file to write")->required();
  render->add_option("--gfx", gfx,
                     "folder of the tile pictures (default: ../lib/cave-editor/gfx from cavetool, "
                     "else gfx/ beside it)");
  render->callback([&] { status = cavetool::Render(file, cave_index, out, gfx); });

  bool as_json = false;
  auto* check = app.add_subcommand(
      "check",
      "List likely slips in every cave: missing or doubled player tiles, positions that miss "
      "their tile, too few gems, no time, gaps in the border, walls without their switch. "
      "Exit 0 when there is none.");
  check->add_option("FILE", files, "cave set, cave record or version-1 cave")->required();
  check->add_flag("--json", as_json, "print the findings as one JSON array");
  check->callback([&] { status = cavetool::Check(files, as_json); });

  std::optional<std::string> mirror, block;
  auto* fairness = app.add_subcommand(
      "fairness",
      "For each cave, how fair it is to both players under a mirror: the cells and fields "
      "that break the mirror, the tiles on each player's side, and what each player can reach "
      "from their start (walls and stones block; every other tile is passed), with warnings "
      "in words. Exit 0 when the figures are written.");
  fairness->add_option("FILE", file, "cave set, cave record or version-1 cave")->required();
  fairness->add_option("--cave", cave_index, "only this cave, counting from 0");
  fairness->add_option("--mirror", mirror,
                       "left-right, top-bottom or point (default: the one that the fewest cells "
                       "break; left-right on a tie, then top-bottom)");
  fairness->add_option("--block", block,
                       "the tile codes that block the players, a comma list that replaces "
                       "2,3,7,18,19,35,37,39,40; \"\" for none");
  fairness->add_flag("--json", as_json, "print the figures as one JSON array");
  fairness->callback(
      [&] { status = cavetool::Fairness(file, cave_index, mirror, block, as_json); });

  std::string after;
  auto* diff = app.add_subcommand(
      "diff",
      "Compare two files cave by cave: caves added, removed or moved, and the fields and cells "
      "that differ. Exit 0 when they hold the same caves in the same order, 1 when they "
      "differ, 2 when a file cannot be read.");
  diff->add_option("A", file, "the older file")->required();
  diff->add_option("B", after, "the newer file")->required();
  diff->callback([&] {
    status = cavetool::Diff(file, after);
    // For diff, 1 means the files differ; like diff(1), trouble with the output is 2.
    write_failed_status = cavetool::kExitTrouble;
  });

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return cavetool::kExitUsage;
  } catch (const std::exception& e) {
    // Whatever a command did not foresee still ends in one line and a clear status.
    std::cerr << "cavetool: " << e.what() << "\n";
    return cavetool::kExitUnsound;
  } catch (...) {
    std::cerr << "cavetool: an unexpected error\n";
    return cavetool::kExitUnsound;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  StandardOutput out;
  std::streambuf* const original = std::cout.rdbuf(&out);
  // Every command but diff uses 1 for a failure of its own, so a failed write is 1 as well;
  // a status already above it (wrong usage) is kept, being the first thing to fix.
  int write_failed_status = cavetool::kExitUnsound;
  int status = RunCommand(argc, argv, write_failed_status);
  std::cout.flush();
  std::cout.rdbuf(original);
  if (const int error = out.Finish()) {
    std::cerr << "cavetool: cannot write the output: " << std::strerror(error) << "\n";
    status = std::max(status, write_failed_status);
  }
  return status;
}
