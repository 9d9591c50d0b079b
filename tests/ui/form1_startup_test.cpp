// Start-up and closing of the main window over the synthetic container.
#include "started_form_fixture.h"

#include "renamed_font.h"

#include "comm/model/container.h"
#include "mahjong/model/record_storage.h"
#include "mahjong/tile_faces.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

namespace quorvel::test {
namespace {

using FormStartup = StartedForm;

// The record file is written only at closing.
QString RecordPath(const QTemporaryDir& folder) { return folder.filePath(QStringLiteral("Record.qvl")); }

// True when any of kInstalledFaces is registered in the font database; the tests use it to prove
// that the private fonts were removed again.
bool AnyInstalledFace()
{
    const QStringList families = QFontDatabase::families();
    for (const QString& face : kInstalledFaces)
        if (families.contains(face))
            return true;
    return false;
}

TEST_F(FormStartup, DealsAFullBoardAndWritesTheRecordOnClose)
{
    ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
    int onBoard = 0;
    for (int k = 0; k < 144; ++k)
        onBoard += !form->board.Gone[k] && !form->board.SlotChar[k].isNull();
    EXPECT_EQ(onBoard, 144);
    EXPECT_NE(FreePair().first, -1);
    EXPECT_TRUE(form->Timer2->isActive());
    form->FormClose();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Record.qvl"))));
}

// Without a readable container no board can be built: the loader's own message, a non-zero status,
// no font installed and no record file, not even at closing.
TEST_F(FormStartup, MissingOrDamagedContainerStopsWithTheLoadersMessage)
{
    ASSERT_TRUE(UseGlyphTestFonts(container));
    // The compressed container bytes are the base for each damaged variant.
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
             // Flips eight bytes in the middle with XOR 0x5A; for example, a 1000-byte stream gets
             // bytes 500 to 507 changed.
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
        // The loader itself must reject the file first; its message is what the form has to report
        // after ": ".
        try {
            LoadContainer(path);
        } catch (const ContainerError& e) {
            loaderMessage = QString::fromStdString(e.what());
        }
        ASSERT_FALSE(loaderMessage.isEmpty()) << "the loader accepted it";

        system.messages.clear();
        StartOptions options;
        options.folder = place.path();
        // A fixed seed keeps every case on the same deal path.
        options.seed = 7;
        form = std::make_unique<TForm1>(options);
        // FormCreate must fail with exactly one message, and that message must end in the loader's
        // text.
        EXPECT_NE(form->FormCreate(), 0);
        ASSERT_EQ(system.messages.size(), 1);
        EXPECT_TRUE(system.messages[0].endsWith(": " + loaderMessage)) << system.messages[0].toStdString();
        EXPECT_FALSE(AnyInstalledFace());
        form->FormClose();
        form.reset();
        // Closing after a failed start writes no record and reports nothing further.
        EXPECT_FALSE(QFile::exists(place.filePath(QStringLiteral("Record.qvl"))));
        EXPECT_EQ(system.messages.size(), 1) << "closing reported something";
    }
}

TEST_F(FormStartup, ClosingWritesTheRecordOnce)
{
    ASSERT_EQ(Start(), 0);
    EXPECT_FALSE(QFile::exists(RecordPath(folder))) << "the record is written at closing, not before";
    form->FormClose();
    ASSERT_TRUE(QFile::exists(RecordPath(folder)));
    // Deleting the file before a second close shows whether closing writes again.
    ASSERT_TRUE(QFile::remove(RecordPath(folder)));
    form->FormClose();
    EXPECT_FALSE(QFile::exists(RecordPath(folder))) << "a second close wrote the record again";
}

TEST_F(FormStartup, ClosingReleasesThePrivateFonts)
{
    ASSERT_TRUE(UseGlyphTestFonts(container));
    ASSERT_FALSE(AnyInstalledFace()) << "another test left a font installed";
    ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
    const QStringList installed = QFontDatabase::families();
    for (int k = 0; k < 4; ++k) {
        // After start, every one of the four font handles lies above kFontNotAttempted.
        EXPECT_GT(form->fonts.handles[k], kFontNotAttempted) << "FontBlock " << k + 1;
        EXPECT_TRUE(installed.contains(kInstalledFaces[k])) << kInstalledFaces[k].toStdString();
    }

    form->FormClose();
    // Closing sets all four handles to 9, and a second close leaves the fonts uninstalled.
    EXPECT_EQ(form->fonts.handles, (FontHandles{9, 9, 9, 9}));
    EXPECT_FALSE(AnyInstalledFace()) << "a private font outlived the window";
    form->FormClose();
    EXPECT_FALSE(AnyInstalledFace());
}

// Fonts are installed and the record's settings restored before the first deal draws its faces.
TEST_F(FormStartup, FirstDealDrawsWithTheInstalledFontOfTheRestoredSetting)
{
    ASSERT_TRUE(UseGlyphTestFonts(container));
    ASSERT_EQ(Start(), 0);
    // Clicking the SimHei box stores the setting in the record at closing, and the restart with
    // seed 11 reads it back.
    form->CheckBoxClick(form->SettingBoxes[4]);  // SimHei
    form->FormClose();
    form.reset();

    ASSERT_EQ(Start(11), 0);
    EXPECT_TRUE(form->SettingBoxes[4]->isChecked());
    EXPECT_FALSE(form->SettingBoxes[3]->isChecked());
    EXPECT_EQ(form->faceFont.family(), form->fonts.faces.SimHeiFace);
    // QFontInfo proves that the face resolved to the installed family and not to a substitute.
    EXPECT_EQ(QFontInfo(form->faceFont).family(), form->fonts.faces.SimHeiFace);

    // Drawn again now, with the font surely installed, every face comes out as the deal drew it.
    TileFaces now;
    // Faces redrawn with the same font, tile size and origin in each group's colour must match the
    // pictures of the first deal pixel for pixel.
    now.Reset(form->faceFont, QSize(form->TileWidth, form->TileHeight), form->faceOrigin);
    for (int k = 0; k < 144; ++k) {
        const GroupColour& colour = GroupColours[form->board.ColourGroup[k]];
        const QImage expected =
            now.Face(form->board.SlotChar[k], QColor(colour.Red, colour.Green, colour.Blue)).toImage();
        EXPECT_EQ(form->ImgZ[k]->Picture().toImage(), expected) << "slot " << k;
    }
}

}  // namespace
}  // namespace quorvel::test
