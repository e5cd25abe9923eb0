/*
 * Composes two messages: the exit question puts the reason before the question, and the
 * damaged-recovery message gives the kept path before the reason.
 */
#include "session/set_questions.h"

#include "core/file_io.h"
#include "session/dialogs.h"

namespace cave {

std::string ExitUnkeptQuestion(const std::string& reason) {
  return "The open set could not be kept: " + WithFullStop(reason) + "\n" + kExitAnywayQuestion;
}

std::string DamagedRecoveryMessage(const std::string& kept_at, const std::string& reason) {
  return kDamagedRecoveryMessage + kept_at + ".\n" + reason;
}

}  // namespace cave
