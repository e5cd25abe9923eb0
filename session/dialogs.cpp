/*
 * Formats texts the dialogs show.
 */
#include "session/dialogs.h"

namespace cave {

std::string WithFullStop(const std::string& text) {
  // '!' and ')' both have codes below '.', so "Failed!" stays as it is.
  if (!text.empty() && static_cast<unsigned char>(text.back()) <= '.') return text;
  return text + ".";
}

std::string RoomText(int room) {
  return "Room for " + std::to_string(room) + (room == 1 ? " more cave" : " more caves");
}

}  // namespace cave
