/*
 * Turns a termination signal into an orderly quit in two steps. The handler stores the signal
 * number, and QuitOnSignal, polled from ordinary code, logs it and calls Application::Quit once.
 */
#include "platform/core/runtime/QuitSignals.h"

#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"

#include <csignal>
#include <string>

namespace Platform
{

namespace
{
volatile std::sig_atomic_t s_received = 0;
bool s_installed = false;
bool s_handled = false;

// Only stores a number: logging or allocating here could deadlock on a lock the interrupted code
// holds.
extern "C" void NoteQuitSignal(int signal)
{
    s_received = signal;
}
} // namespace

void QuitSignals::Install()
{
    if (s_installed)
        return;
    s_installed = true;
    struct sigaction action = {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // One-shot: the handler goes back to the default after the first signal.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    // Each signal resets on its own, so SIGINT after SIGTERM is still caught; s_handled prevents a
    // second quit request.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int QuitSignals::Received()
{
    return s_received;
}

bool QuitSignals::QuitOnSignal()
{
    // Read once, so the test and the message agree even if another signal arrives.
    int signal = s_received;
    if (signal == 0)
        return false;
    if (!s_handled)
    {
        s_handled = true;
        std::string name = Name(signal);
        Log::Info(name + " received: the session ends in order and saves; a second " + name +
                  " stops it at once");
        Application::Quit();
    }
    return true;
}

const char* QuitSignals::Name(int signal)
{
    switch (signal)
    {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

void QuitSignals::Clear()
{
    // Handlers are not reinstalled: a signal already caught keeps its default action.
    s_received = 0;
    s_handled = false;
}

} // namespace Platform
