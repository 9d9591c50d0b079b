/*
 * Parses the program's arguments into a CommandLine, gives the usage text, and finds the data
 * container. Parsing goes left to right. Each option sets one field, and a repeated option
 * overwrites its earlier value. The first error ends parsing. ContainerPath builds on
 * ProgramFolder and ChooseContainerPath: a container beside the program is preferred, then the
 * installed data folders in order.
 */
#include "core/game/command_line.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// Where the installed data folder lies seen from the installed program (set by the build).
#ifndef QUORVEL_DATA_DIR_FROM_BIN
#define QUORVEL_DATA_DIR_FROM_BIN "../share/quorvel"
#endif

namespace quorvel {

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine cl;
    // Takes the next argument only when it does not begin with '-'. So "--inspect-container --seed
    // 3" leaves an empty path, meaning the default file, and still parses "--seed".
    auto optionalValue = [&](int& i) -> QString {
        if (i + 1 < argc && argv[i + 1][0] != '-')
            return QString::fromLocal8Bit(argv[++i]);
        return QString();
    };
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // Unlike optionalValue, this takes the next argument even when it begins with '-'. So
        // "--seed --help" reads "--help" as the seed and ends with the seed error.
        auto needValue = [&]() -> std::optional<QString> {
            if (i + 1 >= argc) {
                cl.error = QStringLiteral("%1 needs a value").arg(arg);
                return std::nullopt;
            }
            return QString::fromLocal8Bit(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--version" || arg == "-v") {
            cl.version = true;
        } else if (arg == "--inspect-container") {
            cl.inspectContainer = optionalValue(i);
        } else if (arg == "--inspect-record") {
            cl.inspectRecord = optionalValue(i);
        } else if (arg == "--screenshot") {
            if (auto v = needValue())
                cl.screenshot = *v;
        } else if (arg == "--seed") {
            if (auto v = needValue()) {
                bool ok = false;
                // toUInt fails on signs, non-digits and anything above 4294967295, so only the
                // range named in the message is accepted.
                const quint32 seed = v->toUInt(&ok);
                if (ok)
                    cl.seed = seed;
                else
                    cl.error = QStringLiteral("--seed needs a whole number from 0 to 4294967295");
            }
        } else if (arg == "--screen") {
            if (auto v = needValue()) {
                // Each side needs 3 to 5 digits: "1920x1080" matches, while "800x60" and
                // "1920X1080" do not.
                const auto m = QRegularExpression(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$")).match(*v);
                if (m.hasMatch())
                    cl.screen = QSize(m.captured(1).toInt(), m.captured(2).toInt());
                else
                    cl.error = QStringLiteral("--screen needs WIDTHxHEIGHT, for example 1920x1080");
            }
        } else if (arg == "--solve-check") {
            if (auto v = needValue()) {
                bool ok = false;
                const int n = v->toInt(&ok);
                // Zero and negative counts fail along with non-numbers.
                if (ok && n > 0)
                    cl.solveCheck = n;
                else
                    cl.error = QStringLiteral("--solve-check needs a positive number of deals");
            }
        } else {
            cl.error = QStringLiteral("unknown option: %1").arg(arg);
        }
        // Options parsed before the error keep their values, and the arguments after it are never
        // read.
        if (!cl.error.isEmpty())
            break;
    }
    return cl;
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: quorvel [OPTION]...\n"
        "Mahjong solitaire that teaches Chinese characters.\n"
        "\n"
        "  --seed N                   deal from seed N instead of the clock (replays a deal)\n"
        "  --screen WIDTHxHEIGHT      lay the window out for this screen size\n"
        "  --screenshot FILE          deal, save the main window as a PNG picture and exit\n"
        "  --inspect-container [FILE] check a data container (default: the one the game reads)\n"
        "  --inspect-record [FILE]    print the learning record as JSON (default: the game's Record.qvl)\n"
        "  --solve-check N            deal N boards and report how many the solver accepts\n"
        "  -h, --help                 show this help and exit\n"
        "  -v, --version              show the version and exit\n");
}

QString ProgramFolder(const char* argv0)
{
    // On Linux /proc/self/exe gives the real program path with symlinks resolved. Elsewhere
    // argv[0] is taken relative to the current folder, which only matches the program while that
    // folder is unchanged.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString exe = self.exists() ? self.canonicalFilePath() : QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
    return QFileInfo(exe).absolutePath();
}

QString ChooseContainerPath(const QString& programFolder, const QStringList& installedFolders)
{
    const QDir program(programFolder);
    const QString beside = program.filePath(QLatin1String(kContainerFileName));
    // A container beside the program wins over any installed folder.
    if (QFileInfo(beside).isFile())
        return beside;
    for (const QString& folder : installedFolders) {
        // QDir::filePath leaves an absolute folder as it is and joins a relative one to the
        // program's folder. cleanPath then folds "..": "/usr/bin" with "../share/quorvel" gives
        // "/usr/share/quorvel/data0.qvl".
        const QString installed = QDir::cleanPath(program.filePath(folder) + QLatin1Char('/') +
                                                  QLatin1String(kContainerFileName));
        if (QFileInfo(installed).isFile())
            return installed;
    }
    // The path beside the program is returned even though no file is there.
    return beside;
}

QString ContainerPath(const QString& programFolder)
{
    // Relative to the program first: a staged (DESTDIR) or moved installation reads its own data,
    // not whatever may lie where the build was configured to install.
    return ChooseContainerPath(programFolder, {QStringLiteral(QUORVEL_DATA_DIR_FROM_BIN), QStringLiteral(QUORVEL_DATA_DIR)});
}

}  // namespace quorvel
