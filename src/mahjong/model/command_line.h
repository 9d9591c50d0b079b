#pragma once
// The command line of the game and its tools.
#include <QSize>
#include <QString>
#include <optional>

namespace quorvel {

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<QString> inspectContainer;  // empty string: the default file
    std::optional<QString> inspectRecord;
    QString screenshot;
    std::optional<quint32> seed;
    std::optional<QSize> screen;
    std::optional<int> solveCheck;
    QString error;  // set when the arguments make no sense
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
QString UsageText();

// The folder of the program file.
QString ProgramFolder(const char* argv0);
// The container beside the program, or else the one installed in the shared data folder.
QString ContainerPath(const QString& programFolder);

}  // namespace quorvel
