#pragma once
// The command line of the game and its tools.
#include <QSize>
#include <QString>
#include <QStringList>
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
inline constexpr char kContainerFileName[] = "data0.qvl";

// The container beside the program, else the first of `installedFolders` (relative ones are taken
// from the program's folder) that holds one; when none does, the path beside the program, which is
// the one the game's "cannot open" message then names.
QString ChooseContainerPath(const QString& programFolder, const QStringList& installedFolders);
// The same with the installed data folder: seen from the program, then as the build configured it.
QString ContainerPath(const QString& programFolder);

}  // namespace quorvel
