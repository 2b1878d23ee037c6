#pragma once

namespace Platform
{

/// SIGTERM, SIGINT (Ctrl-C) and SIGHUP end a session the way closing the window
/// does: the handler only notes the signal, and the frame loop, which polls it
/// once a frame, asks the app to quit, so the normal quit path saves. A second
/// signal of the same kind is not caught: it ends a process that hangs at once.
class QuitSignals
{
public:
    /// Installs the handlers (once per process; later calls do nothing).
    static void Install();
    /// The signal number received since Install, or 0.
    static int Received();
    /// Once a frame: after a signal, logs it and asks the app to quit (once); true from then on.
    static bool QuitOnSignal();
    /// "SIGTERM", "SIGINT", "SIGHUP" (or "signal N") for messages.
    static const char* Name(int signal);
    /// Forgets a received signal (tests).
    static void Clear();
};

} // namespace Platform
