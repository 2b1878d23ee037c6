/*
 * Keeps trouble on the standard streams from ending the process abruptly. Secure prepares
 * descriptors and signals; WriteOut then flushes each text, so a failure shows up in the call that
 * caused it. The first failure is remembered and later writes are refused without trying.
 */
#include "platform/core/runtime/StandardStreams.h"

#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace Platform
{

namespace
{
bool s_outFailed = false;
} // namespace

void StandardStreams::Secure()
{
    // Goes upwards because open returns the lowest free descriptor: with only 1 closed, it returns
    // 1 itself and needs no dup2.
    for (int fd = 0; fd <= 2; ++fd)
    {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Read-only, so that output meant for a closed stream fails as it would have, not vanishes.
        int taken = ::open("/dev/null", O_RDONLY);
        if (taken >= 0 && taken != fd)
        {
            ::dup2(taken, fd);
            ::close(taken);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool StandardStreams::WriteOut(std::string_view text)
{
    if (s_outFailed)
        return false;
    // Cleared so that an old error is not reported as the reason.
    errno = 0;
    bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // The flush stands first so that it runs even after a short write.
    ok = std::fflush(stdout) == 0 && ok;
    if (ok)
        return true;
    const int error = errno;
    // Set before logging, so a log sink that writes to stdout returns at once instead of
    // recursing.
    s_outFailed = true;
    std::clearerr(stdout);
    if (error == EPIPE)
    {
        Log::Info("standard output was closed by its reader: the session ends in order and saves");
        Application::Quit();
    }
    else
    {
        Log::Error(std::string("standard output cannot be written (") +
                   (error ? std::strerror(error) : "write failed") +
                   "): the session ends in order and saves");
        Application::QuitWithError();
    }
    return false;
}

bool StandardStreams::OutFailed()
{
    return s_outFailed;
}

void StandardStreams::ClearForTests()
{
    s_outFailed = false;
}

} // namespace Platform
