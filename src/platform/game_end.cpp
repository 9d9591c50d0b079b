/*
 * Keeps one end reason, printed once to stderr, and a save callback that a process-exit handler
 * runs. The first ArmLastSave call registers that handler, plus a Qt message handler that notes a
 * broken X11 connection so the exit handler can name the cause before it saves. Later reasons are
 * ignored until ForgetEndReason clears the first one. Signal texts add the sender's process name,
 * read from /proc.
 */
#include "platform/game_end.h"

#include <QFile>
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quorvel::platform {

namespace {

QString& SaidReason()
{
    static QString said;
    return said;
}

std::function<void()>& LastSave()
{
    static std::function<void()> save;
    return save;
}

bool displayLost = false;
QtMessageHandler previousHandler = nullptr;

// Qt says why it is about to exit before it does; only that warning is noted, every message still
// goes where it went.
void NoteQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("X11 connection broke")))
        displayLost = true;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void RunLastSave()
{
    // The callback is taken out and its slot emptied before it runs, so it runs at most once. A
    // disarmed slot means no reason is said and nothing is saved.
    std::function<void()> save = std::move(LastSave());
    LastSave() = nullptr;
    if (!save)
        return;
    SayWhyTheGameEnds(displayLost ? QStringLiteral("the connection to the display was lost")
                                  : QStringLiteral("a library ended the program without the window closing"));
    save();
}

QString ProcessName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 64 bytes, and trimming drops the trailing whitespace.
    return QString::fromLocal8Bit(comm.read(64)).trimmed();
}

}  // namespace

QString SignalEndText(int signalNumber, qint64 senderPid)
{
    const char* abbreviation = ::sigabbrev_np(signalNumber);
    QString text = abbreviation ? QStringLiteral("SIG") + QString::fromLatin1(abbreviation)
                                : QStringLiteral("signal %1").arg(signalNumber);
    // A pid of zero or below is taken to mean there is no sending process.
    if (senderPid <= 0)
        return text + QStringLiteral(", sent by the kernel or the terminal");
    text += QStringLiteral(", sent by process %1").arg(senderPid);
    const QString name = ProcessName(senderPid);
    return name.isEmpty() ? text : text + QStringLiteral(" (%1)").arg(name);
}

void SayWhyTheGameEnds(const QString& reason)
{
    if (!SaidReason().isEmpty())
        return;
    SaidReason() = reason;
    std::fprintf(stderr, "Quorvel ends: %s.\n", qPrintable(reason));
    std::fflush(stderr);
}

QString EndReasonSaid() { return SaidReason(); }

void ForgetEndReason() { SaidReason().clear(); }

void ArmLastSave(std::function<void()> save)
{
    // This initialiser runs only once, so later calls only replace the callback.
    static const bool registered = [] {
        previousHandler = qInstallMessageHandler(NoteQtMessage);
        return std::atexit(RunLastSave) == 0;
    }();
    (void)registered;
    LastSave() = std::move(save);
}

void DisarmLastSave() { LastSave() = nullptr; }

}  // namespace quorvel::platform
