#pragma once
// Opening a file the game keeps in its data folder (its lock file, its log).
#include <filesystem>
#include <string>

namespace engine {

// Opens `file` with open(2) `flags` (and mode 0644 when created): never
// through a symbolic link, and only a regular file (a pipe, a device, a
// folder are refused at once, without waiting for the other end). The
// descriptor, or -1 with the reason in `why`.
int openOwnFile(const std::filesystem::path& file, int flags, std::string& why);

}  // namespace engine
