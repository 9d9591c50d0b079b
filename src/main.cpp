// Program entry: command-line options, then the main window and its message loop.
#include "core/game/command_line.h"
#include "core/game/record_face.h"
#include "ui/window/screenshot.h"
#include "media/container_report.h"
#include "media/png_picture.h"
#include "ui/window/main_window.h"
#include "core/board/deal_random.h"
#include "core/record/record_file.h"
#include "core/record/record_inspect.h"
#include "core/record/record_location.h"
#include "core/board/solve_check.h"
#include "platform/file_backed_store.h"
#include "platform/system.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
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
    // Decided before anything changes the working folder, which may hold an earlier record.
    const QString gameFolder = QFileInfo(ContainerPath(programFolder)).absolutePath();
    const RecordPlace recordPlace = RecordPlaceFor(programFolder, gameFolder);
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
        return InspectRecord(cl.inspectRecord->isEmpty() ? recordPlace.path : *cl.inspectRecord, lengths, out, err);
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

    // The clock repaints its corner every second. Through X shared memory, repainting an area the
    // server may still be reading first waits for a round trip, which wakes two threads each
    // time; a plain image request asks for no answer.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");

    // The container inflates on a thread of its own while the application connects to the display.
    // It keeps Kaiti, which the character panel uses, and the face the record asks for; the other
    // faces are read again when the player picks one. A file that cannot be opened is left to the
    // window's start, which says why.
    FontsToKeep keep{};
    keep[0] = true;
    keep[std::size_t(FaceInRecordFile(recordPlace.path))] = true;
    std::shared_ptr<ContainerLoad> container;
    try {
        // The voice clips and those fonts lie in an unnamed file on the disk of the player's cache
        // folder, which the kernel caches, rather than on the heap (about 4.5 MB).
        container = std::make_shared<ContainerLoad>(ContainerPath(programFolder), ContainerLoad::FinishedCallback{}, keep,
                                                    platform::CacheFolder());
    } catch (const ContainerError&) {
    }

    QApplication app(argc, argv);
    InitResources();
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));  // Wayland and taskbars match the window to its entry
    // Run from the build tree no desktop entry names an icon; the window carries its own.
    QApplication::setWindowIcon(QIcon(PngPixmap(QStringLiteral(":/icons/quorvel.png"))));
    if (cl.screen)
        platform::Sys().OverrideScreen(*cl.screen);

    StartOptions options;
    options.folder = gameFolder;
    options.recordPlace = recordPlace;
    options.seed = cl.seed;
    options.writeRecord = cl.screenshot.isEmpty();
    options.container = std::move(container);
    MainWindow window(options);
    if (const int status = window.Start())
        return status;
    if (!cl.screenshot.isEmpty()) {
        if (const int status = window.FinishLoading())
            return status;
        return TakeScreenshot(window, cl.screenshot, err);
    }
    if (const int status = window.CheckContainer())
        return status;
    // A logout, a shutdown or Ctrl+C saves the record through the event loop, then ends the game.
    window.SaveOnQuitRequests();
    window.show();
    const int status = app.exec();
    window.DisarmLastSave();
    window.Shutdown();
    return status;
}
