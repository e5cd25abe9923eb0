// A file port that fails at one chosen step, as a full or read-only disk would, and a
// picture of every file in a folder to compare before and after.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/file_port.h"

namespace cave::testing {

class FailingFiles : public FilePort {
 public:
  // Steps are the calls that write, counted from 0: WriteNew, Rename, CreateUnique, each
  // Write and Flush of a file created or opened to write, MakeFolder and LimitMode.
  int fail_at = -1;     // the step that fails; none when negative
  int steps = 0;        // steps taken so far
  bool broken = false;  // every step fails, as on a full disk, until it is set back

  static constexpr const char* kFullDisk = "No space left on device";

  FileOutcome WriteNew(const std::string& path, ByteView bytes) override {
    if (!Fails()) return FilePort::WriteNew(path, bytes);
    // The disk fills up half-way: half of the bytes reach the file.
    FilePort::WriteNew(path, bytes.first(bytes.size() / 2));
    return {kFullDisk};
  }
  FileOutcome Rename(const std::string& from, const std::string& to) override {
    if (Fails()) return {kFullDisk};
    return FilePort::Rename(from, to);
  }
  std::unique_ptr<PortFile> CreateUnique(std::string& path_template) override {
    if (Fails()) return nullptr;
    return Wrapped(FilePort::CreateUnique(path_template));
  }
  std::unique_ptr<PortFile> OpenToWrite(const std::string& path) override {
    return Wrapped(FilePort::OpenToWrite(path));
  }
  FileOutcome MakeFolder(const std::string& path, unsigned mode) override {
    if (Fails()) return {kFullDisk};
    return FilePort::MakeFolder(path, mode);
  }
  FileOutcome LimitMode(const std::string& path, unsigned allowed) override {
    if (Fails()) return {kFullDisk};
    return FilePort::LimitMode(path, allowed);
  }

 private:
  bool Fails() { return steps++ == fail_at || broken; }

  // A file whose writes and flush are steps of the port.
  class Failing : public PortFile {
   public:
    Failing(FailingFiles& port, std::unique_ptr<PortFile> file)
        : port_(port), file_(std::move(file)) {}
    long Read(std::uint8_t* data, std::size_t size) override { return file_->Read(data, size); }
    bool Write(ByteView first, ByteView second) override {
      if (!port_.Fails()) return file_->Write(first, second);
      // Half of the first piece reaches the disk.
      file_->Write(first.first(first.size() / 2), {});
      return false;
    }
    void StartWriteBack(std::size_t from, std::size_t size) override {
      file_->StartWriteBack(from, size);
    }
    bool Flush() override { return !port_.Fails() && file_->Flush(); }
    bool Close() override { return file_->Close(); }
    FileKind Kind() const override { return file_->Kind(); }
    unsigned Mode() const override { return file_->Mode(); }

   private:
    FailingFiles& port_;
    std::unique_ptr<PortFile> file_;
  };

  std::unique_ptr<PortFile> Wrapped(std::unique_ptr<PortFile> file) {
    if (file == nullptr) return nullptr;
    return std::make_unique<Failing>(*this, std::move(file));
  }
};

// Every file of the folder by name, with its bytes.
std::map<std::string, Bytes> FolderBytes(const std::string& folder);

}  // namespace cave::testing
