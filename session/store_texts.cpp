/*
 * Builds the three status label texts from a StoreStatus, each a fixed prefix followed by its
 * number in decimal.
 */
#include "session/store_texts.h"

namespace cave {

StatusTexts StoreStatusTexts(const StoreStatus& status) {
  return {"Cave NO. in List: " + std::to_string(status.list_position),
          "Cave NO. on HDD: " + std::to_string(status.slot),
          "Cave Size in Bytes: " + std::to_string(status.record_size)};
}

}  // namespace cave
