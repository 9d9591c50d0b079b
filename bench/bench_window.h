#pragma once
// What the window benchmarks share: a fixed 1920 x 1080 screen, the real container in a scratch
// folder, one started main window that writes no record, and timing in this thread's CPU time
// (the machine may be shared).
#include "ui/window/main_window.h"
#include "platform/system.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

// The program's own pictures live in the window library.
inline void InitBenchResources() { Q_INIT_RESOURCE(resources); }

namespace quorvel::bench {

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double PercentileMs(std::vector<double> ms, double fraction)
{
    std::sort(ms.begin(), ms.end());
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(ms.size()));
    return ms[std::min(rank, ms.size() - 1)];
}

// A 1920 x 1080 screen with a 40-pixel taskbar; messages go to stderr instead of a dialog.
class BenchSystem : public platform::System {
public:
    QSize ScreenSize() const override { return {1920, 1080}; }
    QRect WorkArea() const override { return {0, 0, 1920, 1040}; }
    std::int32_t TaskbarHeight() const override { return 40; }
    bool ChineseLocale() const override { return false; }
    platform::MessageResult ShowMessage(const QString& caption, const QString& text, platform::MessageIcon,
                                        platform::MessageButtons, QWidget*) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return platform::MessageResult::Ok;
    }
    void Beep() override {}
    bool OpenUrl(const QUrl&) override { return false; }
};

// QUORVEL_CONTAINER, else data0.qvl beside the build, else the main build's.
inline QString BenchContainerPath()
{
    const QString wanted = qEnvironmentVariable("QUORVEL_CONTAINER");
    if (!wanted.isEmpty())
        return wanted;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/../data0.qvl");
    if (QFile::exists(beside))
        return beside;
    return QStringLiteral(QUORVEL_BENCH_SOURCE_DIR "/build/data0.qvl");
}

// One started main window for all benchmarks of a run. `shown`: the window is shown and exposed,
// so that repaints reach the backing store.
inline MainWindow& StartedBenchWindow(bool shown)
{
    static BenchSystem system;
    static QTemporaryDir folder;
    static std::unique_ptr<MainWindow> form;
    if (form)
        return *form;
    platform::SetSystem(&system);
    const QString container = BenchContainerPath();
    if (!QFile::copy(container, folder.filePath(QStringLiteral("data0.qvl")))) {
        std::fprintf(stderr, "cannot read the container %s (set QUORVEL_CONTAINER)\n", qPrintable(container));
        std::exit(1);
    }
    StartOptions options;
    options.folder = folder.path();
    options.seed = 1;
    options.writeRecord = false;
    form = std::make_unique<MainWindow>(options);
    if (form->Start() != 0) {
        std::fprintf(stderr, "the main window did not start\n");
        std::exit(1);
    }
    if (shown) {
        form->show();
        for (int round = 0; round < 100 && !(form->windowHandle() && form->windowHandle()->isExposed()); ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }
    return *form;
}

// The main of a window benchmark: an application on the offscreen platform unless another is
// asked for, the program's pictures, then the benchmarks.
inline int RunWindowBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitBenchResources();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace quorvel::bench
