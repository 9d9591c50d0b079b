// Draws the game's main scenes into PNG files, for looking at what a player sees:
//   quorvel_scenes CONTAINER OUTDIR
// Each scene starts the game in a fresh folder with a copy of the container, so no record of
// the player's is read or written. Run it under a real X server (xvfb-run) for whole-screen
// pictures; the About box and the protocol window are windows of their own.
#include "media/container.h"
#include "ui/protocol/protocol_window.h"
#include "ui/window/main_window.h"
#include "core/board/board_solver.h"
#include "core/learn/review_file.h"
#include "core/record/ole_date.h"
#include "core/record/record_store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <functional>
#include <memory>

inline void InitResources() { Q_INIT_RESOURCE(resources); }

using namespace quorvel;

namespace {

void Settle(int ms = 400)
{
    for (int waited = 0; waited < ms; waited += 20) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

bool SaveScreen(const QString& path)
{
    Settle();
    return QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG");
}

// A few weeks of play in three levels, written by the game's own record writer.
void WritePlayedRecord(const QString& folder, const ContainerData& data)
{
    RecordState record;
    const QDateTime today = QDateTime::currentDateTime();
    const int days[3] = {24, 16, 9};
    for (int level = 0; level < 3; ++level) {
        const QString line = data.LevelChars.value(level);
        record.LearnedChars[level] = line.left(level == 0 ? line.size() : 40 + 25 * level);
        LevelDays& stats = record.DayStats[level];
        int count = 0;
        for (int i = 0; i < days[level]; ++i) {
            const int daysAgo = days[level] - 1 - i + level;
            count += 3 + (i * 7 + level * 5) % 9;
            DayRecord& entry = stats[kDaysKept - days[level] + i];
            entry.count = count;
            entry.date = ToOleDate(today.addDays(-daysAgo));
        }
    }
    record.LevelDone[0] = true;
    record.Rounds = 57;
    record.Fulfilments = 12;
    record.Settings = {true, true, true, true, false, false, false};
    record.BestTimeText = QStringLiteral("Record:  HSK1  09:41");
    RecordStore store(QDir(folder).filePath(QStringLiteral("Record.qvl")), LevelLengthsOf(data.LevelChars));
    store.Write(record);
}

struct Scene {
    const char* name;
    bool playedRecord;
    std::function<void(MainWindow&)> act;
    // Files beside the record before the game starts (options, review), when set.
    std::function<void(const QString& folder, const ContainerData& data)> prepare = {};
    quint32 seed = 5;
};

void WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

// Character and pinyin pairs with tone colours, and the pinyin (not the meaning) in the panel.
void PinyinPairs(const QString& folder, const ContainerData& data)
{
    WriteText(QDir(folder).filePath(QStringLiteral("Options.ini")),
              QStringLiteral("AskBeforeNewGame=1\nToneColours=1\nPairs=CharacterAndPinyin\nReview=1\n"));
    RecordState record;
    record.Settings = {true, false, false, true, false, false, false};
    RecordStore store(QDir(folder).filePath(QStringLiteral("Record.qvl")), LevelLengthsOf(data.LevelChars));
    store.Write(record);
}

// The played record's first level on the review schedule: some due, the rest due in 1 to 30 days.
void ReviewOfPlayedRecord(const QString& folder, const ContainerData& data)
{
    ReviewSchedule schedule;
    const QString line = data.LevelChars.value(0);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < line.size(); ++i) {
        ReviewEntry entry;
        entry.step = i % 5;
        entry.timesCollected = 1 + i % 4;
        entry.lastSeconds = 4;
        entry.lastCollected = now.addDays(-(i % 9)).addSecs(-3600);
        schedule.SetEntry(line[i], entry);
    }
    WriteReviewFile(QDir(folder).filePath(QStringLiteral("Review.txt")), schedule);
}

void Take(GameModel& game, int slot);

// Selects the topmost free pinyin tile, so the panel shows its pinyin.
void SelectPinyinTile(MainWindow& window)
{
    for (int k = 143; k >= 0; --k)
        if (window.game().SlotKind(k) == TileKind::Pinyin && IsSlotFree(window.game().board(), k)) {
            Take(window.game(), k);
            return;
        }
}

void Take(GameModel& game, int slot)
{
    game.PointerEntered(slot);
    game.Click(slot);
}

void ClearBoard(MainWindow& window)
{
    const SolveResult solved = SolveBoard(window.game().board(), kDemoSolverNodeBudget);
    for (std::size_t i = 0; i + 1 < solved.ClearingOrder.size(); i += 2) {
        Take(window.game(), solved.ClearingOrder[i]);
        Take(window.game(), solved.ClearingOrder[i + 1]);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitResources();
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: quorvel_scenes CONTAINER OUTDIR\n";
        return 2;
    }
    const QString container = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString out = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QDir().mkpath(out);

    const std::vector<Scene> scenes = {
        {"board", false, [](MainWindow&) {}},
        {"about", false, [](MainWindow& window) { window.ShowAboutBox(); }},
        {"selected", true,
         [](MainWindow& window) {
             for (int k = 143; k >= 0; --k)
                 if (IsSlotFree(window.game().board(), k)) {
                     Take(window.game(), k);
                     break;
                 }
         }},
        {"settings", false, [](MainWindow& window) { window.OpenSettingsPanel(); }},
        {"cleared", true, ClearBoard},
        {"demo", true,
         [](MainWindow& window) {
             window.game().StartDemo();
             Settle(4000);  // two pairs gone, the third lit
         }},
        {"pinyin_board", false, [](MainWindow&) {}, PinyinPairs},
        // Seeds whose first deal lies on a light background (15, 17) and on dark ones (0, 3, 4).
        {"pinyin_light_15", false, SelectPinyinTile, PinyinPairs, 3},
        {"pinyin_light_17", false, SelectPinyinTile, PinyinPairs, 9},
        {"pinyin_dark_0", false, SelectPinyinTile, PinyinPairs, 4},
        {"pinyin_dark_3", false, SelectPinyinTile, PinyinPairs, 19},
        {"pinyin_dark_4", false, SelectPinyinTile, PinyinPairs, 33},
        {"pinyin_settings", false, [](MainWindow& window) { window.OpenSettingsPanel(); }, PinyinPairs},
        {"pinyin_cleared", false, ClearBoard, PinyinPairs},
        {"due_grid", true,
         [](MainWindow& window) {
             window.OpenProtocolWindow();
             Settle();
             if (auto* protocol = qobject_cast<ProtocolWindow*>(window.protocolWindow()))
                 protocol->ShowGridView();
         },
         ReviewOfPlayedRecord},
        {"chart", true, [](MainWindow& window) { window.OpenProtocolWindow(); }},
        {"grid", true,
         [](MainWindow& window) {
             window.OpenProtocolWindow();
             Settle();
             if (auto* protocol = qobject_cast<ProtocolWindow*>(window.protocolWindow()))
                 protocol->ShowGridView();
         }},
    };
    int failures = 0;
    for (const Scene& scene : scenes) {
        QTemporaryDir folder;
        QFile::copy(container, folder.filePath(QStringLiteral("data0.qvl")));
        if (scene.playedRecord || scene.prepare) {
            const ContainerData data = LoadContainer(container);
            if (scene.playedRecord)
                WritePlayedRecord(folder.path(), data);
            if (scene.prepare)
                scene.prepare(folder.path(), data);
        }
        StartOptions options;
        options.folder = folder.path();
        options.seed = scene.seed;
        options.makeProtocolWindow = &MakeProtocolWindow;
        auto form = std::make_unique<MainWindow>(options);
        if (form->Start() != 0) {
            err << scene.name << ": the game did not start\n";
            return 1;
        }
        form->show();
        Settle();
        scene.act(*form);
        const QString path = out + QStringLiteral("/%1.png").arg(QString::fromLatin1(scene.name));
        if (!SaveScreen(path)) {
            err << "cannot write " << path << "\n";
            ++failures;
        }
        form->close();
        form.reset();
        Settle(100);
    }
    return failures ? 1 : 0;
}
