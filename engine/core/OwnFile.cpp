/*
 * Opens the path, then checks the open descriptor rather than the path, so the file tested is the
 * very one returned.
 */
#include "engine/core/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

int openOwnFile(const std::filesystem::path& file, int flags, std::string& why) {
    // O_NONBLOCK: opening a pipe would wait for a writer for ever.
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link.
        why = errno == ELOOP ? "a symbolic link, not a file of the game's"
                             : std::error_code(errno, std::generic_category()).message();
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace engine
