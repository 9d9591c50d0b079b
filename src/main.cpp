// Program entry: command-line options, then the main window and its message loop.
#include "core/game/command_line.h"
#include "ui/window/screenshot.h"
#include "media/container_report.h"
#include "ui/window/main_window.h"
#include "core/board/deal_random.h"
#include "core/record/record_file.h"
#include "core/record/record_inspect.h"
#include "core/record/record_storage.h"
#include "core/board/solve_check.h"
#include "platform/system.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

// The pictures that come with the program live in a static library.
inline void InitResources() { Q_INIT_RESOURCE(resources); }

using namespace quorvel;

int main(int argc, char** argv)
{
    const CommandLine cl = ParseCommandLine(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!cl.error.isEmpty()) {
        err << cl.error << "\n" << UsageText() << Qt::flush;
        return 2;
    }
    if (cl.help) {
        out << UsageText() << Qt::flush;
        return 0;
    }
    if (cl.version) {
        out << "quorvel " << QUORVEL_VERSION << "\n" << Qt::flush;
        return 0;
    }

    const QString programFolder = ProgramFolder(argv[0]);
    if (cl.inspectContainer)
        return InspectContainer(cl.inspectContainer->isEmpty() ? ContainerPath(programFolder) : *cl.inspectContainer,
                                out, err);

    if (cl.inspectRecord) {
        // The level lengths let a fully collected level read as done; without a container only the
        // stored flags count.
        LevelLengths lengths{};
        try {
            lengths = LevelLengthsOf(LoadContainer(ContainerPath(programFolder)).LevelChars);
        } catch (const ContainerError&) {
        }
        return InspectRecord(cl.inspectRecord->isEmpty() ? RecordFilePath(QFileInfo(ContainerPath(programFolder)).absolutePath())
                                                         : *cl.inspectRecord,
                             lengths, out, err);
    }
    if (cl.solveCheck) {
        SolveCheckOptions check;
        check.Deals = *cl.solveCheck;
        check.Seed = cl.seed ? *cl.seed : ClockSeed();
        try {
            check.LevelLine = LoadContainer(ContainerPath(programFolder)).LevelChars.value(0);
        } catch (const ContainerError&) {
        }
        if (check.LevelLine.size() < 36)  // any 36 different characters deal alike
            for (char16_t c = 0x4E00; c < 0x4E00 + 178; ++c)
                check.LevelLine.append(QChar(c));
        const SolveCheckReport report = RunSolveCheck(check);
        out << FormatSolveCheckReport(report) << Qt::flush;
        return report.Error.isEmpty() ? 0 : 1;
    }

    if (!cl.screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    InitResources();
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    if (cl.screen)
        platform::Sys().OverrideScreen(*cl.screen);

    StartOptions options;
    options.folder = QFileInfo(ContainerPath(programFolder)).absolutePath();
    options.seed = cl.seed;
    options.writeRecord = cl.screenshot.isEmpty();
    MainWindow window(options);
    if (const int status = window.Start())
        return status;
    if (!cl.screenshot.isEmpty())
        return TakeScreenshot(window, cl.screenshot, err);
    window.show();
    const int status = app.exec();
    window.Shutdown();
    return status;
}
