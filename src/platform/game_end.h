#pragma once
// Why the game ends when the player did not close its window, said once on standard error: a
// stray signal, a lost display or a session's end must be told apart from a fault of the game.
//
// Qt's X11 platform ends the process with exit(1) when the connection to the display breaks,
// without returning from the event loop. While a last save is armed, that exit runs it first and
// says why the game ends.
#include <QString>
#include <functional>

namespace quorvel::platform {

// "SIGTERM, sent by process 4711 (kill)", or "... sent by the kernel or the terminal" without a pid.
QString SignalEndText(int signalNumber, qint64 senderPid);

// Writes "Quorvel ends: <reason>." to standard error, once per process; later calls do nothing.
void SayWhyTheGameEnds(const QString& reason);
// What was said, empty when nothing was (for tests); ForgetEndReason lets a test say it again.
QString EndReasonSaid();
void ForgetEndReason();

// `save` runs if the process exits while armed (once); DisarmLastSave before the ordinary return.
void ArmLastSave(std::function<void()> save);
void DisarmLastSave();

}  // namespace quorvel::platform
