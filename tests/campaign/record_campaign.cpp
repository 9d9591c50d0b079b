// A standing fault campaign on the learning record: mutated records, each through the reader and
// through a headless start that opens the protocol window, every case under a time limit.
// A hang ends the run with the case written out for a fixture; a crash ends it by itself; a
// record lost (a refused file changed, a damaged one not kept, an accepted one not written back)
// is counted and fails the run.
//
//   record_campaign CASES SEED WORKDIR [--limit SECONDS] [--keep-every N]
// Cases kept (every N-th, for the real program's turn in record_campaign.sh) go to WORKDIR/cases.
#include "core/protocol/chart_points.h"
#include "core/protocol/grid_rows.h"
#include "core/record/ole_date.h"
#include "core/record/record_file.h"
#include "core/record/record_inspect.h"
#include "core/record/record_location.h"
#include "platform/system.h"
#include "record_mutations.h"
#include "synthetic_container.h"
#include "ui/protocol/protocol_window.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <unistd.h>

using namespace quorvel;
using namespace quorvel::test;

// The program's own pictures live in the static window library.
inline void InitResources() { Q_INIT_RESOURCE(resources); }

namespace {

// Writes the player's messages down and answers the corruption dialog as the case says.
class CampaignSystem : public platform::System {
public:
    QSize ScreenSize() const override { return {1600, 900}; }
    QRect WorkArea() const override { return {0, 0, 1600, 860}; }
    std::int32_t TaskbarHeight() const override { return 40; }
    bool ChineseLocale() const override { return false; }
    platform::MessageResult ShowMessage(const QString&, const QString& text, platform::MessageIcon,
                                        platform::MessageButtons, QWidget*) override
    {
        messages << text;
        return answer;
    }
    bool OpenUrl(const QUrl&) override { return true; }
    void Beep() override {}
    platform::MessageResult answer = platform::MessageResult::Ok;
    QStringList messages;
};

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Everything in the game's folder but the container goes before the next case.
void ClearFolder(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name != QLatin1String("data0.qvl")) {
            QFileInfo info(dir.filePath(name));
            if (info.isDir() && !info.isSymLink())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
}

// The watchdog: a case that runs past its time ends the process with the case kept.
std::atomic<qint64> caseStartedMs{-1};
std::atomic<int> caseNumber{-1};
QByteArray currentCaseFile;

qint64 NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the reader took from a file, for the comparison after closing.
struct ReadBack {
    bool ok = false;
    RecordState record;
};

ReadBack ReadRecord(const QByteArray& bytes, const LevelLengths& lengths)
{
    ReadBack back;
    OpenRecord open;
    back.ok = ReadRecordFront(bytes, lengths, back.record, open).ok;
    if (back.ok)
        ReadRecordSettings(open, back.record);
    return back;
}

}  // namespace

// The synthetic container's pictures do not decode, and every start says so: only what is not a
// warning is shown.
void QuietWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietWarnings);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    InitResources();
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        out << "usage: record_campaign CASES SEED WORKDIR [--limit SECONDS] [--keep-every N]\n";
        return 2;
    }
    const int cases = args[1].toInt();
    const quint32 seed = args[2].toUInt();
    const QString work = QDir(args[3]).absolutePath();
    int limitSeconds = 10;
    int keepEvery = 0;
    for (int i = 4; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--limit"))
            limitSeconds = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--keep-every"))
            keepEvery = args[i + 1].toInt();
    }
    const QString game = work + QStringLiteral("/game");
    const QString kept = work + QStringLiteral("/cases");
    QDir(work).removeRecursively();
    QDir().mkpath(game);
    QDir().mkpath(kept);
    currentCaseFile = QFile::encodeName(work + QStringLiteral("/current-case.qvl"));

    SyntheticContainer container;
    if (!container.WriteTo(game + QStringLiteral("/data0.qvl"))) {
        out << "cannot write the container\n";
        return 2;
    }
    const LevelLengths lengths = LevelLengthsOf(container.levelChars);
    const QDateTime now(QDate(2024, 3, 15), QTime(14, 30));

    std::thread watchdog([limitSeconds] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const qint64 started = caseStartedMs.load();
            if (started == -2)
                return;
            if (started >= 0 && NowMs() - started > limitSeconds * 1000) {
                std::fprintf(stderr, "HANG: case %d ran longer than %d s; its record is %s\n", caseNumber.load(),
                             limitSeconds, currentCaseFile.constData());
                std::fflush(stderr);
                ::_exit(3);
            }
        }
    });

    CampaignSystem system;
    platform::SetSystem(&system);
    const MutationSource source(container.levelChars, now, seed);
    std::map<QString, int> perKind;
    int accepted = 0, corrupt = 0, started = 0, lost = 0, protocolOpened = 0;
    qint64 worstProtocolMs = 0;
    int worstCase = -1;
    QStringList lostCases;

    for (int n = 0; n < cases; ++n) {
        const MutatedRecord mutated = source.Make(n);
        ++perKind[mutated.kind];
        WriteBytes(QFile::decodeName(currentCaseFile), mutated.bytes);
        if (keepEvery > 0 && n % keepEvery == 0)
            WriteBytes(QStringLiteral("%1/case-%2-%3.qvl").arg(kept).arg(n, 4, 10, QLatin1Char('0')).arg(mutated.kind),
                       mutated.bytes);
        caseNumber = n;
        caseStartedMs = NowMs();

        // The reader, as --inspect-record and the start use it, and what the protocol window
        // derives from an accepted record.
        const ReadBack read = ReadRecord(mutated.bytes, lengths);
        QString json, reason;
        RecordJson(mutated.bytes, lengths, json, reason);
        if (read.ok) {
            ++accepted;
            ChartPointsOf(read.record.DayStats, ToOleDate(now));
            BuildGridContent(LevelGridStrings(read.record, container.levelChars), read.record.Rounds);
        } else {
            ++corrupt;
        }

        // A headless start on the record, the protocol window opened, then the closing.
        ClearFolder(game);
        const QString recordPath = game + QStringLiteral("/Record.qvl");
        WriteBytes(recordPath, mutated.bytes);
        system.messages.clear();
        system.answer = n % 2 == 0 ? platform::MessageResult::Ok : platform::MessageResult::Cancel;
        StartOptions options;
        options.folder = game;
        options.seed = n;
        options.clock = [now] { return now; };
        RecordPlace place;
        place.path = recordPath;
        place.userFolder = work + QStringLiteral("/user");
        options.recordPlace = place;
        options.makeProtocolWindow = &MakeProtocolWindow;
        auto window = std::make_unique<MainWindow>(options);
        const int status = window->Start();
        RecordState readAtStart;
        bool playable = status == 0;
        if (playable) {
            ++started;
            readAtStart = window->record().state();
            QElapsedTimer timer;
            timer.start();
            window->OpenProtocolWindow();
            if (auto* protocol = qobject_cast<ProtocolWindow*>(window->protocolWindow())) {
                protocol->grab();  // lays out and paints the chart and its axes
                protocol->ShowGridView();
                protocol->grab();
                ++protocolOpened;
            }
            const qint64 took = timer.elapsed();
            if (took > worstProtocolMs) {
                worstProtocolMs = took;
                worstCase = n;
            }
            // The protocol window empties a level collected to its end; that is the rule, no loss.
            readAtStart = window->record().state();
        }
        window->Shutdown();
        window.reset();

        // Nothing the player had may be gone.
        bool kept = true;
        const QByteArray after = FileBytes(recordPath);
        if (!read.ok && system.answer == platform::MessageResult::Cancel) {
            kept = status != 0 && after == mutated.bytes;
        } else if (!read.ok) {
            bool asideKept = false;
            for (const QString& name : QDir(game).entryList({QStringLiteral("Record.damaged-*")}, QDir::Files))
                asideKept = asideKept || FileBytes(QDir(game).filePath(name)) == mutated.bytes;
            kept = asideKept && ReadRecord(after, lengths).ok;
        } else {
            // Compared with what the file format can hold of the state read (a write and a read of it).
            const ReadBack written = ReadRecord(after, lengths);
            const ReadBack expected = ReadRecord(SerialiseRecord(readAtStart, lengths), lengths);
            kept = playable && written.ok && expected.ok && written.record.LearnedChars == expected.record.LearnedChars &&
                   written.record.Rounds == expected.record.Rounds && written.record.LevelDone == expected.record.LevelDone;
        }
        if (!kept) {
            ++lost;
            lostCases << QStringLiteral("%1 (%2)").arg(n).arg(mutated.kind);
            WriteBytes(QStringLiteral("%1/lost-%2.qvl").arg(work).arg(n), mutated.bytes);
        }
        caseStartedMs = -1;
    }
    caseStartedMs = -2;
    watchdog.join();

    out << "record campaign: " << cases << " cases, seed " << seed << "\n";
    for (const auto& [kind, count] : perKind)
        out << "  " << kind << ": " << count << "\n";
    out << "  accepted by the reader: " << accepted << ", refused as corrupt: " << corrupt << "\n";
    out << "  headless starts that reached the board: " << started << ", protocol window opened: " << protocolOpened
        << "\n";
    out << "  hangs: 0, crashes: 0, lost records: " << lost << (lostCases.isEmpty() ? QString() : QStringLiteral(" ") + lostCases.join(QStringLiteral(", "))) << "\n";
    out << "  worst protocol window open: " << worstProtocolMs << " ms (case " << worstCase << ")\n";
    out.flush();
    QFile::remove(QFile::decodeName(currentCaseFile));
    return lost == 0 ? 0 : 1;
}
