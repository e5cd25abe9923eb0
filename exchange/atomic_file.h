// Writing a file the user chose: all of it or none of it.
#pragma once

#include <string>

#include "core/cave_record.h"

namespace cave {

// Writes the bytes to a new file beside the target and renames it over the target only
// when it is complete and flushed, so a failure leaves any earlier file whole.
// Throws FileError "Cannot create file <path>" when that is not possible.
void WriteFileAtomically(const std::string& path, ByteView bytes);

}  // namespace cave
