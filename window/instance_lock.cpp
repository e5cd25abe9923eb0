#include "window/instance_lock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace cave {

namespace {

// The lock names no process: it is empty, cut short or cannot be read.
bool NamesNoProcess(const QLockFile& lock) {
  qint64 pid = 0;
  QString host, program;
  return !lock.getLockInfo(&pid, &host, &program);
}

bool OlderThanSilentLimit(const QString& path) {
  const QDateTime written = QFileInfo(path).lastModified();
  return written.isValid() &&
         written.secsTo(QDateTime::currentDateTime()) > qint64{kSilentLockSeconds};
}

}  // namespace

std::string AlreadyRunningMessage(const std::string& data_dir) {
  std::string folder = data_dir;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return "The cave editor is already running with the files in " + folder + ".";
}

InstanceLock LockProgramFolder(const std::string& data_dir) {
  InstanceLock result;
  const QString path = QString::fromStdString(data_dir + "Temporary/cave-editor.lock");
  result.lock = std::make_unique<QLockFile>(path);
  // Age alone never makes a lock that names a live editor stale; one whose process has
  // gone, or that is another program's, is.
  result.lock->setStaleLockTime(0);
  if (result.lock->tryLock(0)) {
    result.state = InstanceLockState::kHeld;
    return result;
  }
  if (result.lock->error() != QLockFile::LockFailedError) return result;
  if (NamesNoProcess(*result.lock) && OlderThanSilentLimit(path) &&
      (result.lock->removeStaleLockFile() || QFile::remove(path)) && result.lock->tryLock(0)) {
    result.state = InstanceLockState::kHeld;
    return result;
  }
  result.state = InstanceLockState::kTakenByAnother;
  return result;
}

}  // namespace cave
