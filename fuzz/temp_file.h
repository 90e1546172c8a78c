// One scratch file per process for targets that read their input from disk.
// Created on first use in $TMPDIR (or /tmp) and removed at exit.
// Thread-safety: none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::fuzz {

// Replaces the scratch file's contents with the bytes and returns its path.
const std::string& WriteScratchFile(const uint8_t* data, size_t size);

}  // namespace velmora::fuzz
