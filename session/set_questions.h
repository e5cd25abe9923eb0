// The questions the set's operations ask and the messages of its safety nets, each in the
// words the user sees.
#pragma once

#include <string>

namespace cave {

inline constexpr const char* kDeleteQuestion = "Are you sure to Delete this cave?";
inline constexpr const char* kResetQuestion = "Are you sure to reset this cave?";
inline constexpr const char* kReloadQuestion = "Are you sure want to Return to saved?";
inline constexpr const char* kNewSetQuestion =
    "Are you sure to Erase this set?\rAll unsaved changes will be lost.";
inline constexpr const char* kRecoverQuestion =
    "The editor did not close properly last time. Recover its caves?";

inline constexpr const char* kDamagedRecoveryMessage =
    "The recovery file was damaged and was not loaded; it was kept as ";
// The message for a recovery file that could not be read: where it was kept, then why.
std::string DamagedRecoveryMessage(const std::string& kept_at, const std::string& reason);

// The question at Exit when the open set could not be written: why, then whether to exit.
std::string ExitUnkeptQuestion(const std::string& reason);

}  // namespace cave
