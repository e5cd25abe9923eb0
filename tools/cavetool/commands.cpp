/*
 * Carries out each cavetool command: it loads the input, does the work, prints a result or writes
 * one output file, and returns an exit status. Problems go to standard error as "path: text"
 * through Fail. Fail returns kExitUnsound, so a command can end with return Fail(...). Shared
 * helpers read files, pick and decode caves, and write outputs through WriteFileAtomically.
 * Commands that take many files carry on past one that fails and return kExitUnsound at the end.
 * Wrong usage returns kExitUsage, kept apart from unsound input.
 */
#include "tools/cavetool/commands.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/file_io.h"
#include "editor/seeded_fill.h"
#include "exchange/atomic_file.h"
#include "exchange/cave_set_file.h"
#include "tools/cavetool/cave_diff.h"
#include "tools/cavetool/cave_file.h"
#include "tools/cavetool/cave_json.h"
#include "tools/cavetool/fairness_report.h"
#include "tools/cavetool/file_check.h"
#include "tools/cavetool/render.h"
#include "tools/cavetool/text_table.h"
#include "tools/cavetool/validate.h"

namespace cavetool {

namespace {

int Fail(const std::string& file, const std::string& what) {
  std::cerr << file << ": " << what << "\n";
  return kExitUnsound;
}

// Reads a whole input file, or says why it cannot.
std::optional<cave::Bytes> ReadOrFail(const std::string& path) {
  // The exception's text is printed here; the caller only gets nothing back.
  try {
    return cave::ReadWholeFile(path);
  } catch (const cave::FileError& e) {
    Fail(path, e.what());
    return std::nullopt;
  }
}

// Writes an output file whole or not at all.
int WriteOutput(const std::string& path, cave::ByteView bytes) {
  try {
    cave::WriteFileAtomically(path, bytes);
  } catch (const cave::FileError& e) {
    return Fail(path, e.what());
  }
  return kExitOk;
}

// True when the file has a cave at this position; otherwise says so.
bool HasCave(const LoadedFile& file, int which) {
  // Negative positions fail too. For example, a file of 3 caves asked for cave 5 prints "holds 3
  // caves; there is no cave 5".
  const int count = static_cast<int>(file.records.size());
  if (which >= 0 && which < count) return true;
  Fail(file.path, "holds " + std::to_string(count) + (count == 1 ? " cave" : " caves") +
                      "; there is no cave " + std::to_string(which));
  return false;
}

// The caves a command works on: all of them, or the one asked for.
std::optional<std::vector<cave::TACave>> DecodeCaves(const LoadedFile& file,
                                                     std::optional<int> which) {
  if (which && !HasCave(file, *which)) return std::nullopt;
  const int count = static_cast<int>(file.records.size());
  std::vector<cave::TACave> caves;
  // With which set to 2, the loop runs once, for i = 2; without it, the loop covers 0 to count -
  // 1. The first damaged record ends the whole call, so no partial list is returned.
  for (int i = which.value_or(0); i < (which ? *which + 1 : count); ++i) {
    caves.emplace_back();
    if (!DecodeForTool(file.records[static_cast<std::size_t>(i)], caves.back())) {
      Fail(file.path, "cave " + std::to_string(i) + ": the record is damaged");
      return std::nullopt;
    }
  }
  return caves;
}

std::optional<LoadedFile> Load(const std::string& path) {
  LoadedFile file;
  // Only the file's structure is checked here; its caves are decoded later, by the commands that
  // need them.
  if (auto error = LoadFile(path, file)) {
    Fail(path, *error);
    return std::nullopt;
  }
  return file;
}

}  // namespace

std::string DefaultGfxDir() {
  std::error_code ec;
  // /proc/self/exe is the running program on Linux. When it cannot be read, the current folder
  // stands in for the program's folder.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path here = ec ? std::filesystem::path(".") : exe.parent_path();
  // Installed, cavetool is in bin/ and the pictures in the editor's program folder.
  const std::filesystem::path installed = here / ".." / "lib" / "cave-editor" / "gfx";
  // For example, /usr/bin/../lib/cave-editor/gfx is returned as /usr/lib/cave-editor/gfx.
  // Otherwise, gfx beside the program is returned without checking that it exists.
  if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal().string();
  return (here / "gfx").string();
}

int Info(const std::vector<std::string>& files) {
  int status = kExitOk;
  bool first = true;
  for (const std::string& path : files) {
    const auto file = Load(path);
    if (!file) {
      status = kExitUnsound;
      continue;
    }
    // A blank line separates one file's report from the next. A file that fails to load prints
    // only its error.
    if (!first) std::cout << "\n";
    first = false;
    const std::size_t n = file->records.size();
    std::cout << path << ": " << KindName(file->kind) << ", " << n << (n == 1 ? " cave" : " caves")
              << "\n";
    TextTable table({"#", "Name", "Size", "Bytes", "Gems", "Stones", "Skulls", "Ghosts"},
                    {false, true, false, false, false, false, false, false});
    for (std::size_t i = 0; i < n; ++i) {
      const cave::Bytes& record = file->records[i];
      cave::TACave c;
      // A damaged record still gets a row, with its size, so the table lists every cave, and the
      // status becomes unsound.
      if (!DecodeForTool(record, c)) {
        table.AddRow({std::to_string(i), "(damaged record)", "", std::to_string(record.size()), "",
                      "", "", ""});
        status = kExitUnsound;
        continue;
      }
      table.AddRow({std::to_string(i), DisplayName(c.Name),
                    std::to_string(c.Columns()) + " x " + std::to_string(c.Rows()),
                    std::to_string(record.size()), std::to_string(c.GemCount),
                    std::to_string(c.StoneCount), std::to_string(c.SkullCount),
                    std::to_string(c.GhostCount)});
    }
    std::cout << table.Render("  ");
  }
  return status;
}

int Validate(const std::vector<std::string>& files) {
  int status = kExitOk;
  for (const std::string& path : files) {
    const auto bytes = ReadOrFail(path);
    if (!bytes) {
      status = kExitUnsound;
      continue;
    }
    const ProblemList problems = ValidateFile(*bytes);
    if (!problems.empty()) status = kExitUnsound;
    // Only the kept problems are printed, one line each; the count of the rest goes on a single
    // closing line.
    for (const Problem& p : problems.kept()) std::cout << FindingLine(path, FromProblem(p)) << "\n";
    if (problems.more() > 0) std::cout << MoreLine(path, problems.more()) << "\n";
  }
  return status;
}

int Dump(const std::string& path, std::optional<int> which) {
  const auto file = Load(path);
  if (!file) return kExitUnsound;
  // A damaged record among those asked for ends the dump before any JSON is printed.
  const auto caves = DecodeCaves(*file, which);
  if (!caves) return kExitUnsound;
  std::cout << CavesToJson(*caves);
  return kExitOk;
}

int Build(const std::string& json_file, const std::string& out, bool single_record) {
  // The file is read in binary, so the text reaches the parser byte for byte.
  std::ifstream in(json_file, std::ios::binary);
  if (!in) return Fail(json_file, "Cannot open file " + json_file);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  const std::vector<cave::TACave> caves = CavesFromJson(text.str(), errors);
  // The one-cave rule is checked only after a clean read: a read with errors can skip entries, so
  // its count proves nothing.
  if (single_record && errors.empty() && caves.size() != 1) {
    errors.push_back("caves: " + std::to_string(caves.size()) +
                     " caves, but --record writes exactly one");
  }
  // Every error is printed, each on its own line, before the command gives up.
  for (const std::string& e : errors) Fail(json_file, e);
  if (!errors.empty()) return kExitUnsound;

  cave::ProgressPort quiet;
  std::vector<cave::Bytes> records(caves.size());
  for (std::size_t i = 0; i < caves.size(); ++i) cave::WriteCaveRecord(caves[i], records[i], quiet);
  // caves.size() is 1 here, so front() exists. Building a set can still refuse the records, and
  // then its message is printed.
  if (single_record) return WriteOutput(out, records.front());
  const cave::SetBuild set = cave::BuildCaveSet(records);
  if (!set.bytes) return Fail(json_file, set.message);
  return WriteOutput(out, *set.bytes);
}

int ImportV1(const std::vector<std::string>& files, const std::string& out) {
  // The count is checked before any file is read.
  if (files.size() > static_cast<std::size_t>(cave::kMaxCaves)) {
    std::cerr << out << ": " << files.size() << " caves, but a set holds at most 254\n";
    return kExitUnsound;
  }
  std::vector<cave::Bytes> records;
  int status = kExitOk;
  cave::ProgressPort quiet;
  for (const std::string& path : files) {
    const auto bytes = ReadOrFail(path);
    if (!bytes) {
      status = kExitUnsound;
      continue;
    }
    cave::TACave c;
    std::string error;
    if (!ConvertVersion1(*bytes, c, error)) {
      // A file that fails does not stop the rest from being checked, but no set is written if any
      // failed.
      status = Fail(path, error);
      continue;
    }
    records.emplace_back();
    cave::WriteCaveRecord(c, records.back(), quiet);
  }
  if (status != kExitOk) return status;
  const cave::SetBuild set = cave::BuildCaveSet(records);
  if (!set.bytes) return Fail(out, set.message);
  return WriteOutput(out, *set.bytes);
}

int Extract(const std::string& set_file, int which, const std::string& out) {
  const auto file = Load(set_file);
  if (!file) return kExitUnsound;
  if (file->kind != FileKind::kCaveSet) return Fail(set_file, "not a cave set");
  if (!HasCave(*file, which)) return kExitUnsound;
  // The record is written as stored in the set, not decoded and written anew.
  return WriteOutput(out, file->records[static_cast<std::size_t>(which)]);
}

int Render(const std::string& path, std::optional<int> which, const std::string& out,
           const std::string& gfx_dir) {
  const auto file = Load(path);
  if (!file) return kExitUnsound;
  // which.value_or(0) always asks for one cave, so front() is that cave; it is cave 0 when none
  // was given.
  const auto caves = DecodeCaves(*file, which.value_or(0));
  if (!caves) return kExitUnsound;
  cave::Bytes png;
  try {
    if (auto error = RenderCavePng(caves->front(), gfx_dir, png)) return Fail(path, *error);
  } catch (const std::exception&) {
    // An exception raised while encoding is reported against the output path.
    return Fail(out, "cannot encode the picture as PNG");
  }
  return WriteOutput(out, png);
}

int Check(const std::vector<std::string>& files, bool as_json) {
  int status = kExitOk;
  // JSON findings for all files are gathered and printed once at the end, so the output is a
  // single array, [] when nothing was found. Text findings are printed as they come.
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const std::string& path : files) {
    const auto bytes = ReadOrFail(path);
    if (!bytes) {
      status = kExitUnsound;
      continue;
    }
    const FileFindings findings = CheckFileBytes(*bytes);
    if (!findings.empty()) status = kExitUnsound;
    for (const FileFinding& f : findings.kept) {
      if (as_json) {
        all.push_back(FindingJson(path, f));
      } else {
        std::cout << FindingLine(path, f) << "\n";
      }
    }
    if (findings.more > 0) {
      if (as_json) {
        all.push_back(MoreJson(path, findings.more));
      } else {
        std::cout << MoreLine(path, findings.more) << "\n";
      }
    }
  }
  // A path need not be UTF-8; its stray bytes become U+FFFD rather than an exception.
  if (as_json) {
    std::cout << all.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  }
  return status;
}

int Fill(const FillRequest& request) {
  auto refuse = [](const std::string& why) {
    std::cerr << "cavetool fill: " << why << "\n";
    return kExitUsage;
  };
  FillOrder order;
  // The options are checked before the file is read, and their problems count as usage errors.
  if (auto problem = ReadFillRequest(request, order)) return refuse(*problem);

  const std::string& path = request.file;
  const auto bytes = ReadOrFail(path);
  if (!bytes) return kExitUnsound;
  if (DetectKind(*bytes) != FileKind::kCaveSet) return Fail(path, "not a cave set");
  // Every record must read back as written: the other caves are copied as they are, and
  // the one filled is written anew from what was read.
  const ProblemList problems = ValidateFile(*bytes, 1);
  if (!problems.empty()) {
    // Only the first problem kept is printed.
    std::cerr << FindingLine(path, FromProblem(problems.kept().front())) << "\n";
    return kExitUnsound;
  }
  LoadedFile file;
  if (auto error = LoadBytes(*bytes, file)) return Fail(path, *error);
  const int count = static_cast<int>(file.records.size());
  // Asking for a cave beyond the count is a usage error here, where the shared helpers treat it as
  // unsound input.
  if (order.cave >= count) {
    return refuse(path + " holds " + std::to_string(count) + (count == 1 ? " cave" : " caves") +
                  "; there is no cave " + std::to_string(order.cave));
  }
  cave::Bytes& record = file.records[static_cast<std::size_t>(order.cave)];
  cave::TACave filled;
  if (!DecodeForTool(record, filled)) {
    return Fail(path, "cave " + std::to_string(order.cave) + ": the record is damaged");
  }
  if (!order.rect_given) {
    // Without a rectangle, the fill covers cave::InnerRect of the cave.
    order.plan.rect = cave::InnerRect(filled);
  } else if (std::string problem = cave::FillRectProblem(filled, order.plan.rect);
             !problem.empty()) {
    return refuse("cave " + std::to_string(order.cave) + " of " + path + ": " + problem);
  }

  cave::CellWriter writer(filled);
  // Begin and Finish enclose every change that ApplyFill makes through the writer.
  writer.Begin();
  const bool changed = cave::ApplyFill(writer, order.plan, order.mirror);
  writer.Finish();
  // A fill that changes no cell leaves the record as it was.
  if (changed) {
    cave::ProgressPort quiet;
    cave::WriteCaveRecord(filled, record, quiet);
  }
  // The set is rebuilt from all the records, and the untouched ones go in byte for byte.
  const cave::SetBuild set = cave::BuildCaveSet(file.records);
  if (!set.bytes) return Fail(request.out, set.message);
  return WriteOutput(request.out, *set.bytes);
}

int Fairness(const std::string& path, std::optional<int> which,
             const std::optional<std::string>& mirror_name, const std::optional<std::string>& block,
             bool as_json) {
  // Wrong usage is told before the file is read, in one line.
  auto usage = [](const std::string& what) {
    std::cerr << "cavetool fairness: " << what << "\n";
    return kExitUsage;
  };
  std::string error;
  std::optional<cave::MirrorMode> mirror;
  if (mirror_name) {
    mirror = ParseMirror(*mirror_name, error);
    if (!mirror) return usage("--mirror: " + error);
  }
  cave::TileSet blocking = cave::DefaultBlocking();
  if (block) {
    const auto codes = ParseBlockCodes(*block, error);
    if (!codes) return usage("--block: " + error);
    blocking = *codes;
  }
  // A negative cave is refused before the file is read. One beyond the count can only be found
  // after loading, and it also returns kExitUsage.
  if (which && *which < 0) return usage("--cave: there is no cave " + std::to_string(*which));
  const auto file = Load(path);
  if (!file) return kExitUnsound;
  const int count = static_cast<int>(file->records.size());
  if (which && *which >= count) {
    std::cerr << path << ": holds " << count << (count == 1 ? " cave" : " caves")
              << "; there is no cave " << *which << "\n";
    return kExitUsage;
  }
  const auto caves = DecodeCaves(*file, which);
  if (!caves) return kExitUnsound;
  // Each cave is written as soon as it is weighed: a set of large caves with many breaks
  // never has to be held as JSON all at once.
  cave::FairnessFigures figures;
  if (as_json) std::cout << "[";
  for (std::size_t i = 0; i < caves->size(); ++i) {
    const cave::TACave& c = (*caves)[i];
    // With --cave, the single cave is reported under its own number, not 0.
    const int position = which.value_or(static_cast<int>(i));
    cave::ComputeFairness(c, mirror.value_or(cave::MirrorMode::kOff), blocking, figures);
    if (as_json) {
      // The array is written piece by piece: "[", then each cave after a newline, or after a comma
      // and newline; then a newline and "]". No caves give "[]".
      std::cout << (i ? ",\n" : "\n") << FairnessJsonText(FairnessJson(position, c, figures));
    } else {
      std::cout << (i ? "\n" : "") << FairnessText(position, c, figures);
    }
  }
  if (as_json) std::cout << (caves->empty() ? "]\n" : "\n]\n");
  return kExitOk;
}

int Diff(const std::string& before, const std::string& after) {
  const auto a = Load(before);
  const auto b = Load(after);
  // Both files are loaded before this check, so each one's error is printed.
  if (!a || !b) return kExitTrouble;
  const ListDiff diff = DiffCaveLists(a->records, b->records);
  std::cout << DiffText(diff, a->records, b->records);
  // kExitTrouble means a file could not be loaded; kExitDiffer means the lists differ.
  return diff.identical ? kExitOk : kExitDiffer;
}

}  // namespace cavetool
