// Start-up and closing of the main window over the synthetic container.
#include "started_window_fixture.h"

#include "renamed_font.h"

#include "media/container.h"
#include "core/record/record_storage.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QCheckBox>
#include <QRadioButton>
#include <QFontInfo>
#include <QTest>

#include "ui/window/settings_panel.h"

namespace quorvel::test {
namespace {

using WindowStartup = StartedWindow;

QString RecordPath(const QTemporaryDir& folder) { return folder.filePath(QStringLiteral("Record.qvl")); }

bool AnyInstalledFace()
{
    const QStringList families = QFontDatabase::families();
    for (const QString& face : kInstalledFaces)
        if (families.contains(face))
            return true;
    return false;
}

TEST_F(WindowStartup, DealsAFullBoardAndWritesTheRecordOnClose)
{
    ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
    int onBoard = 0;
    for (int k = 0; k < 144; ++k)
        onBoard += !game().IsGone(k) && !game().SlotChar(k).isNull();
    EXPECT_EQ(onBoard, 144);
    EXPECT_NE(FreePair().first, -1);
    EXPECT_TRUE(window->clockTimer().isActive()) << "the clock runs from the deal on";
    window->Shutdown();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Record.qvl"))));
}

TEST_F(WindowStartup, TheBoardHasTheKeysWhenTheWindowFirstShows)
{
    ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), &window->board());
}

// Without a readable container no game can go on: the loader's own message, once, from the start
// or, for damage behind the front, from taking the rest; no font left installed and no record
// file, not even at closing.
TEST_F(WindowStartup, MissingOrDamagedContainerStopsWithTheLoadersMessage)
{
    ASSERT_TRUE(UseGlyphTestFonts(container));
    const QByteArray sound = container.Compressed();
    struct Case {
        const char* what;
        std::function<QByteArray()> bytes;  // null: no container file at all
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"bytes flipped in the compressed data",
         [&] {
             QByteArray damaged = sound;
             for (qsizetype i = damaged.size() / 2; i < damaged.size() / 2 + 8; ++i)
                 damaged[i] = char(damaged[i] ^ 0x5A);
             return damaged;
         }},
        {"cut off before the end", [&] { return sound.left(sound.size() * 3 / 4); }},
        {"a file that is no zlib stream", [] { return QByteArray(4096, 'Q'); }},
        {"an empty file", [] { return QByteArray(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir place;
        ASSERT_TRUE(place.isValid());
        const QString path = place.filePath(QStringLiteral("data0.qvl"));
        if (c.bytes) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes());
        }
        QString loaderMessage;
        try {
            LoadContainer(path);
        } catch (const ContainerError& e) {
            loaderMessage = QString::fromStdString(e.what());
        }
        ASSERT_FALSE(loaderMessage.isEmpty()) << "the loader accepted it";

        system.messages.clear();
        StartOptions options;
        options.folder = place.path();
        options.seed = 7;
        window = std::make_unique<MainWindow>(options);
        const int status = window->Start();
        EXPECT_NE(status ? status : window->FinishLoading(), 0);
        ASSERT_EQ(system.messages.size(), 1);
        EXPECT_TRUE(system.messages[0].endsWith(": " + loaderMessage)) << system.messages[0].toStdString();
        window->Shutdown();
        EXPECT_FALSE(AnyInstalledFace());
        window.reset();
        EXPECT_FALSE(QFile::exists(place.filePath(QStringLiteral("Record.qvl"))));
        EXPECT_EQ(system.messages.size(), 1) << "closing reported something";
    }
}

// The board is dealt as soon as the fonts it shows are in; the others and the verdict on the whole
// stream come after. A container whose very end is missing shows a board, then ends the game with
// the loader's message and writes nothing.
TEST_F(WindowStartup, DealsBeforeTheLastFontsAndStillHearsOfDamageAtTheEnd)
{
    ASSERT_TRUE(UseGlyphTestFonts(container));
    const QByteArray inflated = container.Inflated();
    QFile file(folder.filePath(QStringLiteral("data0.qvl")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SyntheticContainer::Compress(inflated.left(inflated.size() - 1)));
    file.close();

    ASSERT_EQ(Start(7, false), 0) << system.messages.join("\n").toStdString();
    EXPECT_EQ(QFontInfo(window->board().faceFont()).family(), window->fonts().faces.KaitiFace)
        << "the face in use is installed before the deal";
    EXPECT_TRUE(system.messages.isEmpty());

    EXPECT_EQ(window->FinishLoading(), 1);
    ASSERT_EQ(system.messages.size(), 1);
    EXPECT_TRUE(system.messages[0].contains(QStringLiteral("is incomplete or damaged"))) << system.messages[0].toStdString();
    PlayOnePair();
    window->Shutdown();
    EXPECT_FALSE(QFile::exists(RecordPath(folder))) << "a run on a damaged container wrote the record";
    EXPECT_FALSE(AnyInstalledFace());
}

// The same container as the program starts it: the damage at the end is said, with the file's
// full path, before the window is ever shown, and nothing is written.
TEST_F(WindowStartup, DamageAtTheEndIsSaidBeforeTheWindowShows)
{
    const QByteArray inflated = container.Inflated();
    QFile file(folder.filePath(QStringLiteral("data0.qvl")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SyntheticContainer::Compress(inflated.left(inflated.size() - 1)));
    file.close();

    ASSERT_EQ(Start(7, false), 0) << system.messages.join("\n").toStdString();
    EXPECT_EQ(window->CheckContainer(), 1);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(system.messages.size(), 1);
    EXPECT_TRUE(system.messages[0].contains(QStringLiteral("\"%1\"").arg(QFileInfo(file).absoluteFilePath())))
        << system.messages[0].toStdString();
    window->Shutdown();
    EXPECT_FALSE(QFile::exists(RecordPath(folder)));
}

TEST_F(WindowStartup, ClosingWritesTheRecordOnce)
{
    ASSERT_EQ(Start(), 0);
    EXPECT_FALSE(QFile::exists(RecordPath(folder))) << "the record is written at closing, not before";
    window->Shutdown();
    ASSERT_TRUE(QFile::exists(RecordPath(folder)));
    ASSERT_TRUE(QFile::remove(RecordPath(folder)));
    window->Shutdown();
    EXPECT_FALSE(QFile::exists(RecordPath(folder))) << "a second close wrote the record again";
}

// The start installs the fonts the first board shows (Kaiti, in use); a face is installed when it is
// first chosen, read from the container again. Closing removes every font installed.
TEST_F(WindowStartup, OtherFacesAreInstalledWhenChosenAndAllAreReleasedAtClosing)
{
    ASSERT_TRUE(UseGlyphTestFonts(container));
    ASSERT_FALSE(AnyInstalledFace()) << "another test left a font installed";
    ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
    EXPECT_GT(window->fonts().handles[0], kFontNotAttempted);
    EXPECT_TRUE(QFontDatabase::families().contains(kInstalledFaces[0]));
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(window->fonts().handles[k], kFontNotAttempted) << "FontBlock " << k + 1 << " before it is chosen";
        EXPECT_FALSE(QFontDatabase::families().contains(kInstalledFaces[k])) << kInstalledFaces[k].toStdString();
    }

    const FaceStyle faces[] = {FaceStyle::SimHei, FaceStyle::SimCursive, FaceStyle::Traditional};
    for (FaceStyle face : faces) {
        const int k = static_cast<int>(face);
        window->settingsPanel().faceBox(face)->click();
        window->newGameAction()->trigger();  // a face takes effect with the next deal
        EXPECT_GT(window->fonts().handles[k], kFontNotAttempted) << "FontBlock " << k + 1;
        EXPECT_EQ(QFontInfo(window->board().faceFont()).family(), kInstalledFaces[k]) << "the board draws with it";
    }
    EXPECT_TRUE(system.messages.isEmpty()) << system.messages.join("\n").toStdString();

    window->Shutdown();
    EXPECT_EQ(window->fonts().handles, (FontHandles{9, 9, 9, 9}));
    EXPECT_FALSE(AnyInstalledFace()) << "a private font outlived the window";
    window->Shutdown();
    EXPECT_FALSE(AnyInstalledFace());
}

// A face chosen after the container went missing cannot be installed: the loader's message says
// why, once, and the game goes on in the face a failed installation leaves.
TEST_F(WindowStartup, AFaceChosenWithoutTheContainerSaysWhyAndTheGameGoesOn)
{
    ASSERT_TRUE(UseGlyphTestFonts(container));
    ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("data0.qvl"))));

    window->settingsPanel().faceBox(FaceStyle::SimHei)->click();
    window->newGameAction()->trigger();
    ASSERT_EQ(system.messages.size(), 1) << system.messages.join("\n").toStdString();
    EXPECT_TRUE(system.messages[0].contains(QStringLiteral("data0.qvl"))) << system.messages[0].toStdString();
    EXPECT_EQ(window->fonts().handles[1], kFontFailed);
    EXPECT_EQ(game().settings().face, FaceStyle::SimHei);
    window->settingsPanel().faceBox(FaceStyle::Kaiti)->click();
    window->newGameAction()->trigger();
    window->settingsPanel().faceBox(FaceStyle::SimHei)->click();
    window->newGameAction()->trigger();
    EXPECT_EQ(system.messages.size(), 1) << "a failed face is not tried again";
    PlayOnePair();
    window->Shutdown();
    EXPECT_FALSE(AnyInstalledFace());
}

// Fonts are installed and the record's settings restored before the first deal draws its faces.
TEST_F(WindowStartup, FirstDealDrawsWithTheInstalledFontOfTheRestoredSetting)
{
    ASSERT_TRUE(UseGlyphTestFonts(container));
    ASSERT_EQ(Start(), 0);
    window->settingsPanel().faceBox(FaceStyle::SimHei)->click();
    window->Shutdown();
    window.reset();

    // The program's start keeps the fonts the record asks for; a load that kept only Kaiti (the
    // record changed in between) has the face read from the container again.
    ASSERT_EQ(Start(11, true, FontsToKeep{true, false, false, false}), 0) << system.messages.join("\n").toStdString();
    EXPECT_TRUE(system.messages.isEmpty()) << system.messages.join("\n").toStdString();
    EXPECT_TRUE(window->settingsPanel().faceBox(FaceStyle::SimHei)->isChecked());
    EXPECT_FALSE(window->settingsPanel().faceBox(FaceStyle::Kaiti)->isChecked());
    EXPECT_EQ(game().settings().face, FaceStyle::SimHei);
    const QFont face = window->board().faceFont();
    EXPECT_EQ(face.family(), window->fonts().faces.SimHeiFace);
    EXPECT_EQ(QFontInfo(face).family(), window->fonts().faces.SimHeiFace);
}

}  // namespace
}  // namespace quorvel::test
