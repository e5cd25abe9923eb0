#include "exchange/atomic_file.h"

#include "core/file_io.h"

namespace cave {

namespace {

// The disk starts on what has been written once this much has gathered, so that the flush
// at the end waits only for the last of it.
constexpr std::size_t kWriteBackStep = 1 << 20;

// The new file's name: hidden, beside the target, with mkstemp's six characters at the end.
std::string NewFilePrefix(const std::string& target) { return "." + NameOf(target) + ".saving-"; }

// A save that was killed half-way leaves its new file behind; the next save of that name
// removes it. Only plain files of exactly that form are touched.
void RemoveLeftovers(FilePort& files, const std::string& folder, const std::string& prefix) {
  for (const FolderEntry& e : files.List(folder)) {
    if (!e.plain || e.name.size() != prefix.size() + 6 ||
        e.name.compare(0, prefix.size(), prefix) != 0) {
      continue;
    }
    files.Remove(Join(folder, e.name));
  }
}

}  // namespace

void WriteFileAtomically(const std::string& path, ByteView bytes, FilePort& files) {
  AtomicFileWriter writer(path, files);
  writer.Write(bytes);
  writer.Commit();
}

AtomicFileWriter::AtomicFileWriter(std::string path, FilePort& files)
    : files_(files), path_(std::move(path)) {
  std::string target = path_;
  // A link is followed: the file it names is replaced and the link stays a link.
  if (files_.KindOf(target, false) == FileKind::kLink) target = files_.Resolved(target);
  const FileKind kind = files_.KindOf(target, true);
  if (kind != FileKind::kNone && kind != FileKind::kRegular) {
    // A device or a pipe is written into as it is; renaming a file over it would replace
    // the device itself.
    direct_ = true;
    file_ = files_.OpenToWrite(target);
    failed_ = file_ == nullptr;
    return;
  }
  target_ = target;
  const std::string folder = FolderOf(target);
  RemoveLeftovers(files_, folder, NewFilePrefix(target));
  temp_ = Join(folder, NewFilePrefix(target) + "XXXXXX");
  file_ = files_.CreateUnique(temp_);
  if (file_ == nullptr) {
    failed_ = true;
    temp_.clear();
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  if (file_ != nullptr) {
    file_.reset();
    if (!direct_) files_.Remove(temp_);
  }
}

void AtomicFileWriter::Write(ByteView first, ByteView second) {
  if (failed_ || first.size() + second.size() == 0) return;
  if (!file_->Write(first, second)) {
    failed_ = true;
    return;
  }
  written_ += first.size() + second.size();
  if (written_ - flushed_ >= kWriteBackStep) StartWriteBack();
}

void AtomicFileWriter::StartWriteBack() {
  if (direct_) return;
  file_->StartWriteBack(flushed_, written_ - flushed_);
  flushed_ = written_;
}

void AtomicFileWriter::Commit() {
  if (direct_) {
    bool ok = !failed_ && file_ != nullptr;
    if (file_ != nullptr) ok = file_->Close() && ok;
    file_.reset();
    if (!ok) throw FileError("Cannot create file " + path_);
    return;
  }
  bool ok = !failed_ && file_->Flush();
  FileOutcome moved{"not written"};
  if (file_ != nullptr) {
    ok = file_->Close() && ok;
    file_.reset();
  }
  if (ok) moved = files_.Rename(temp_, target_);
  if (!ok || !moved) {
    if (!temp_.empty()) files_.Remove(temp_);
    throw FileError("Cannot create file " + path_, ok ? moved.failure : std::string());
  }
}

}  // namespace cave
