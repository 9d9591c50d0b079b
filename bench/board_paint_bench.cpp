// The board at 1920 x 1080: from a click to the repainted board, a paint of the whole board, and a
// new tile size with the share of it that decodes the tile bodies (kept by the board, not cached).
// The goal is at most 0.15 ms from a click to the repainted board. The real container (data0.qvl
// beside the build folder, or QUORVEL_CONTAINER) gives the characters, the tile bodies, the
// backgrounds and the Kaiti face; without it the board has made-up characters on plain pictures.
#include "../tests/support/made_up_lists.h"
#include "core/content/container_layout.h"
#include "core/game/game_model.h"
#include "core/layout/window_layout.h"
#include "core/record/learning_record.h"
#include "media/container.h"
#include "media/font_installer.h"
#include "media/image_assets.h"
#include "media/system_fonts.h"
#include "ui/board/board_widget.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace quorvel {
namespace {

// A block of the real length with a plain picture of its own colour at every tile body and
// texture place.
QByteArray PlainImageBlock()
{
    QByteArray block(static_cast<qsizetype>(container::kImageBlockSize), '\0');
    for (int number = 10; number <= 17; ++number) {
        QImage picture(60, 80, QImage::Format_RGB32);
        picture.fill(QColor(number * 12, 200 - number * 8, 120));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const auto span = PictureLocation(number, block.size());
        if (span && png.size() <= span->size)
            block.replace(span->offset, png.size(), png);
    }
    return block;
}

// The board as the window shows it, on a dealt game.
struct Bench {
    Bench()
    {
        QString path = qEnvironmentVariable("QUORVEL_CONTAINER");
        if (path.isEmpty())
            path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../data0.qvl"));
        QFont face;
        if (QFile::exists(path)) {
            const ContainerData data = LoadContainer(path);
            lists = {data.LevelChars, data.CharMeanings, data.CharPinyin};
            assets = ImageAssets(data.ImageBlock);
            const FontInstallation fonts = InstallFonts(data.FontBlocks, SystemFontFamilies(), [](const QString&, const QString& text) {
                std::printf("fonts: %s\n", qPrintable(text));
            });
            face.setFamily(fonts.faces.KaitiFace);
            face.setBold(true);  // the default face is bold Kaiti
            source = "the real container";
        } else {
            lists = test::MadeUpLists({150, 150, 300, 600, 1300, 2500});
            assets = ImageAssets(PlainImageBlock());
            source = "made-up characters on plain pictures";
        }
        model = std::make_unique<GameModel>(lists, record, random);
        model->Deal();

        WindowLayoutInput in;
        in.screenWidth = 1920;
        in.screenHeight = 1080;
        in.frameSize = 4;
        in.taskbarHeight = 40;
        in.settingsTextWidth = [](const QString& text, std::int32_t height) {
            QFont font(QStringLiteral("Tahoma"));
            font.setPixelSize(std::max(1, height));
            return std::int32_t(QFontMetrics(font).horizontalAdvance(text));
        };
        const WindowLayout layout = ComputeWindowLayout(in);
        for (std::size_t k = 0; k < places.size(); ++k)
            places[k] = QRect(layout.slotPositions[k].left, layout.slotPositions[k].top, layout.tiles.tileWidth,
                              layout.tiles.tileHeight);
        const int faceHeight = layout.tiles.tileHeight * 54 / 100;
        face.setPixelSize(faceHeight);
        face.setStyleStrategy(QFont::PreferAntialias);
        origin = QPoint((layout.tiles.tileWidth * 89 / 100 - faceHeight) / 2,
                        (layout.tiles.tileHeight * 86 / 100 - faceHeight) / 2);
        tile = QSize(layout.tiles.tileWidth, layout.tiles.tileHeight);
        faceFont = face;

        board = std::make_unique<BoardWidget>(*model, assets);
        board->resize(layout.boardArea.width, layout.boardArea.height);
        board->SetLayout(places, tile, face, origin);
        board->show();
        for (int k = 0; k < 20; ++k)
            QApplication::processEvents();
    }

    // Two free tiles of different characters: clicking them in turn moves the selection.
    std::pair<int, int> TwoFreeTiles() const
    {
        for (int a = kSlotCount - 1; a >= 0; --a)
            for (int b = a - 1; b >= 0; --b)
                if (IsSlotFree(model->board(), a) && IsSlotFree(model->board(), b) &&
                    model->SlotChar(a) != model->SlotChar(b) && board->SlotAt(Middle(a)) == a &&
                    board->SlotAt(Middle(b)) == b)
                    return {a, b};
        return {-1, -1};
    }
    QPoint Middle(int slot) const { return board->slotRect(slot).center(); }

    // The player's pointer comes onto the tile and clicks it; the board is then repainted.
    void ClickAndRepaint(int slot)
    {
        const QPoint at = Middle(slot);
        const QPoint global = board->mapToGlobal(at);
        QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(board.get(), &move);
        QApplication::sendEvent(board.get(), &press);
        QApplication::sendEvent(board.get(), &release);
        QApplication::processEvents();
    }

    CharacterLists lists;
    ImageAssets assets;
    LearningRecord record;
    SeededRandom random{7};
    std::unique_ptr<GameModel> model;
    std::unique_ptr<BoardWidget> board;
    std::array<QRect, kSlotCount> places{};
    QSize tile;
    QFont faceFont;
    QPoint origin;
    const char* source = "";
};

Bench* bench = nullptr;

// Counts the board's paints and the area they covered.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& part : static_cast<QPaintEvent*>(event)->region())
                area += double(part.width()) * part.height();
        }
        return false;
    }
    int paints = 0;
    double area = 0;
};

void BM_ClickToRepaintedBoard(benchmark::State& state)
{
    const auto [a, b] = bench->TwoFreeTiles();
    if (a < 0) {
        state.SkipWithError("no two free tiles of different characters");
        return;
    }
    bench->ClickAndRepaint(a);
    PaintCounter counter;
    bench->board->installEventFilter(&counter);
    const int builds = bench->board->pictures().faceBuilds();
    bool toB = true;
    for (auto _ : state) {
        bench->ClickAndRepaint(toB ? b : a);
        toB = !toB;
    }
    bench->board->removeEventFilter(&counter);
    if (bench->model->selectedSlot() != (toB ? a : b))
        state.SkipWithError("the clicks did not reach the model");
    state.counters["paints_per_click"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    state.counters["painted_px_per_click"] = benchmark::Counter(counter.area, benchmark::Counter::kAvgIterations);
    state.counters["face_builds"] = bench->board->pictures().faceBuilds() - builds;
}
BENCHMARK(BM_ClickToRepaintedBoard)->Unit(benchmark::kMicrosecond);

void BM_WholeBoardPaint(benchmark::State& state)
{
    for (auto _ : state)
        bench->board->repaint();
}
BENCHMARK(BM_WholeBoardPaint)->Unit(benchmark::kMicrosecond);

// Into an image of two device pixels per board pixel: the pictures are made for it once.
void BM_WholeBoardRenderAtRatio2(benchmark::State& state)
{
    QImage image(bench->board->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    bench->board->render(&image);
    for (auto _ : state)
        bench->board->render(&image);
}
BENCHMARK(BM_WholeBoardRenderAtRatio2)->Unit(benchmark::kMicrosecond);

// A new tile size (a new layout): the bodies are decoded and scaled again and every face is drawn.
void BM_NewTileSize(benchmark::State& state)
{
    bool smaller = true;
    for (auto _ : state) {
        const QSize tile = smaller ? bench->tile - QSize(1, 1) : bench->tile;
        bench->board->SetLayout(bench->places, tile, bench->faceFont, bench->origin);
        smaller = !smaller;
    }
    bench->board->SetLayout(bench->places, bench->tile, bench->faceFont, bench->origin);
}
BENCHMARK(BM_NewTileSize)->Unit(benchmark::kMicrosecond);

// The part of that which decodes the two tile bodies of the deal's background.
void BM_DecodeTileBodies(benchmark::State& state)
{
    const int background = bench->model->background();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadTileBody(bench->assets, TileBodyKind::Normal, background));
        benchmark::DoNotOptimize(LoadTileBody(bench->assets, TileBodyKind::Highlighted, background));
    }
}
BENCHMARK(BM_DecodeTileBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorvel::Bench bench;
    quorvel::bench = &bench;
    std::printf("board: %s\n", bench.source);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
