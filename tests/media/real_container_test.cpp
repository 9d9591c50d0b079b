// The data container the build made (data0.qvl in the build folder), read by the game's own code:
// every clip plays, every font installs and draws the characters, every picture decodes.
#include "media/font_installer.h"
#include "media/glyph_test.h"
#include "media/image_assets.h"
#include "media/board_background.h"
#include "core/board/background_table.h"
#include "core/board/label_contrast.h"
#include "media/container.h"
#include "core/content/container_layout.h"
#include "media/speech.h"
#include "core/content/voice_index.h"
#include "platform/mp3_decoder.h"
#include "test_paths.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QSet>
#include <QRawFont>
#include <gtest/gtest.h>


namespace quorvel {
namespace {

// Index lines whose key begins with '#' close the clip list ("#end", "#block"); they hold no clip.
bool IsMarkerLine(const QString& line)
{
    return line.startsWith(QLatin1Char('#'));
}

QString KeyOf(const QString& line)
{
    return line.left(line.indexOf(QLatin1Char(',')));
}

class RealContainer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString path = TestBuildDir() + QStringLiteral("/data0.qvl");
        if (!QFileInfo::exists(path)) {
            failure = new std::string("The data container " + path.toStdString() +
                                      " is missing: run `make container` (make test builds it before the tests).");
            return;
        }
        try {
            data = new ContainerData(LoadContainer(path));
        } catch (const ContainerError& e) {
            failure = new std::string(std::string("The data container does not load: ") + e.what());
        }
    }
    static void TearDownTestSuite()
    {
        delete data;
        delete failure;
        data = nullptr;
        failure = nullptr;
    }
    void SetUp() override
    {
        if (failure)
            FAIL() << *failure;
        ASSERT_NE(data, nullptr);
    }

    static ContainerData* data;
    static std::string* failure;
};

ContainerData* RealContainer::data = nullptr;
std::string* RealContainer::failure = nullptr;

TEST_F(RealContainer, EveryClipDecodesAndLastsFromAFifthToOneSecond)
{
    const QStringList& index = data->VoiceIndex;
    ASSERT_GE(index.size(), 2);
    EXPECT_EQ(index.constLast().mid(index.constLast().indexOf(QLatin1Char(',')) + 1),
              QString::number(container::kVoiceClipsSize))
        << "the closing line must end the clip block";

    int clips = 0;
    for (qsizetype i = 0; i + 1 < index.size(); ++i) {
        if (IsMarkerLine(index[i]))
            continue;
        const QString key = KeyOf(index[i]);
        const auto range = FindVoiceClip(index, key);
        ASSERT_TRUE(range) << "line " << i << " \"" << index[i].toStdString() << "\" gives no clip";
        // A key listed twice would leave the second clip unreachable: look-ups take the first line.
        const auto own = FindVoiceClip(index.mid(i), key);
        EXPECT_EQ(*range, *own) << key.toStdString() << " is listed before line " << i;
        ASSERT_GT(range->Size(), 0) << key.toStdString();
        ASSERT_LE(range->end, data->VoiceClips.size()) << key.toStdString();

        const auto clip = platform::DecodeMp3(QByteArrayView(data->VoiceClips).sliced(range->start, range->Size()));
        ASSERT_TRUE(clip) << key.toStdString() << " does not decode";
        EXPECT_GE(clip->DurationMs(), 150u) << key.toStdString();
        EXPECT_LE(clip->DurationMs(), 1200u) << key.toStdString();
        ++clips;
    }
    EXPECT_GT(clips, 400) << "a container that speaks needs a clip per Mandarin syllable";
}

// Speaking a real pronunciation through the game's speech with the real decoder: each syllable's
// samples reach the output and the speech waits exactly as long as they play, with the pause
// between two syllables and none after the last.
TEST_F(RealContainer, SpeakingWaitsForEachDecodedClipAndPausesBetweenSyllables)
{
    struct Played {
        std::size_t samples;
        int rate;
        int channels;
    };
    struct RecordingSink : AudioSink {
        void play(const std::vector<std::int16_t>& samples, int rate, int channels) override
        {
            played.push_back({samples.size(), rate, channels});
        }
        void stop() override {}
        std::vector<Played> played;
    } sink;
    // Runs each step as soon as it is set and notes how long it was meant to wait.
    struct RecordingTimer : SpeechTimer {
        void start(std::uint32_t ms, std::function<void()> due) override
        {
            waits.push_back(ms);
            due_ = std::move(due);
        }
        void stop() override { due_ = nullptr; }
        void RunAll()
        {
            while (due_)
                std::exchange(due_, nullptr)();
        }
        std::vector<std::uint32_t> waits;
        std::function<void()> due_;
    } timer;
    platform::Mp3ClipDecoder decoder;
    Speech speech(data->VoiceIndex, data->VoiceClips, decoder, sink, timer);

    // The first two characters read with one syllable only (的 and 了 read with several).
    QStringList syllables;
    for (const QString& line : data->CharPinyin.toStringList())
        if (!line.contains(QLatin1Char(' ')) && !line.isEmpty() && syllables.size() < 2)
            syllables << line;
    ASSERT_EQ(syllables.size(), 2);
    speech.Say(syllables.join(QLatin1Char(' ')));
    timer.RunAll();

    ASSERT_EQ(sink.played.size(), 2u);
    ASSERT_EQ(timer.waits.size(), 4u) << "first step, clip, pause, clip";
    for (int k : {0, 1}) {
        const Played& p = sink.played[std::size_t(k)];
        ASSERT_GT(p.rate, 0);
        const std::uint64_t frames = p.samples / std::size_t(p.channels);
        const auto playsMs = std::uint32_t((frames * 1000 + std::uint64_t(p.rate) - 1) / std::uint64_t(p.rate));
        EXPECT_EQ(timer.waits[std::size_t(2 * k + 1)], playsMs) << syllables[k].toStdString();
        EXPECT_GE(playsMs, 150u);
    }
    EXPECT_EQ(timer.waits[2], Speech::kSyllablePauseMs);
    EXPECT_FALSE(speech.Speaking());
}

TEST_F(RealContainer, EachFontBlockInstallsUnderItsFaceAndDrawsTheLevelCharacters)
{
    // As on a system that has none of the faces: all four blocks are installed.
    int boxes = 0;
    FontInstallation fonts = InstallFonts(data->FontBlocks, {}, [&](const QString&, const QString&) { ++boxes; });
    EXPECT_EQ(boxes, 0);
    const QString expected[] = {QStringLiteral("KaiTi"), QStringLiteral("JDMEIHEIJ"), QStringLiteral("MSXINGKAIJ"),
                                QStringLiteral("JDJZHUANF")};
    for (int k = 0; k < kFontBlockCount; ++k) {
        const int id = FontIdForHandle(fonts.handles[k]);
        ASSERT_GE(id, 0) << "font block " << k + 1 << " was not installed";
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{expected[k]}) << "font block " << k + 1;
    }
    EXPECT_EQ(fonts.faces.KaitiFace, expected[0]);
    EXPECT_EQ(fonts.faces.SimHeiFace, expected[1]);
    EXPECT_EQ(fonts.faces.SimCursiveFace, expected[2]);
    EXPECT_EQ(fonts.faces.TraditionalFace, expected[3]);

    // Kaiti, SimHei and SimCursive draw every character of every level with a glyph of their own.
    // (Not by HasGlyph's outline size: a Hei face draws 一 as one rectangle, 44 bytes of outline;
    // that rule only ever judges the "Traditional" face.)
    const QString all = data->LevelChars.join(QString());
    for (const QString& face : {fonts.faces.KaitiFace, fonts.faces.SimHeiFace, fonts.faces.SimCursiveFace}) {
        QFont font(face);
        font.setPixelSize(40);
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid()) << face.toStdString();
        ASSERT_EQ(raw.familyName(), face) << "Qt draws " << face.toStdString() << " with another font";
        QString missing;
        for (const QChar c : all) {
            quint32 glyph = 0;
            int count = 1;
            if (!raw.glyphIndexesForChars(&c, 1, &glyph, &count) || count != 1 || glyph == 0 ||
                raw.pathForGlyph(glyph).isEmpty())
                missing.append(c);
        }
        EXPECT_TRUE(missing.isEmpty()) << face.toStdString() << " lacks " << missing.size() << " of " << all.size()
                                       << " characters: " << missing.left(40).toStdString();
    }
    ReleaseFonts(fonts.handles);
}

TEST_F(RealContainer, TraditionalDealsFindThirtySixSpeakableCharactersInEveryLevel)
{
    ASSERT_EQ(data->LevelChars.size(), 6);
    for (int level = 0; level < 6; ++level)
        ASSERT_EQ(data->LevelChars[level].size(), container::kLevelSizes[level]) << "HSK " << level + 1;
    ASSERT_EQ(data->CharPinyin.size(), container::kCharacterCount);

    FontInstallation fonts = InstallFonts(data->FontBlocks, {}, {});
    QFont font(fonts.faces.TraditionalFace);
    font.setPixelSize(30);
    GlyphTester tester(font);

    auto speakable = [&](const QString& pinyin) {
        const QStringList syllables = SpokenSyllables(pinyin);
        if (syllables.isEmpty())
            return false;
        for (const QString& syllable : syllables) {
            const auto clip = FindVoiceClip(data->VoiceIndex, syllable);
            if (syllable.isEmpty() || !clip || clip->Size() <= 0)
                return false;
        }
        return true;
    };

    int offset = 0;
    for (int level = 0; level < 6; ++level) {
        const QString& line = data->LevelChars[level];
        int drawable = 0;
        int usable = 0;
        QStringList unspeakable;
        for (int i = 0; i < line.size(); ++i) {
            const QString& pinyin = data->CharPinyin[offset + i];
            const bool glyph = tester.HasGlyph(line[i]);
            const bool spoken = speakable(pinyin);
            drawable += glyph;
            usable += glyph && spoken;
            if (!spoken)
                unspeakable << QString(line[i]) + QLatin1Char('=') + pinyin;
        }
        EXPECT_GE(usable, 36) << "HSK " << level + 1 << ": " << drawable << " characters drawn in "
                              << fonts.faces.TraditionalFace.toStdString() << ", " << usable << " of them speakable";
        // Outside "Traditional" the same lines are spoken: a syllable without a clip goes unheard.
        EXPECT_TRUE(unspeakable.isEmpty()) << "HSK " << level + 1 << ": " << unspeakable.size()
                                           << " pinyin lines lack a clip: "
                                           << unspeakable.mid(0, 10).join(QLatin1Char(' ')).toStdString();
        offset += line.size();
    }
    ReleaseFonts(fonts.handles);
}

// What the loader keeps lives as long as the game (the fonts as long as Qt has them installed), so
// no buffer may carry room it grew into: the text blocks' padding splits into thousands of empty
// lines before they are dropped, and a font read in pieces would grow to the next power of two.
TEST_F(RealContainer, WhatStaysResidentHoldsNoSpareCapacity)
{
    for (int k = 0; k < kFontBlockCount; ++k) {
        EXPECT_GT(data->FontBlocks[k].size(), 0) << "font block " << k + 1;
        EXPECT_EQ(data->FontBlocks[k].capacity(), data->FontBlocks[k].size()) << "font block " << k + 1;
    }
    const QStringList* lists[] = {&data->LevelChars, &data->VoiceIndex};
    for (const QStringList* list : lists)
        EXPECT_EQ(list->capacity(), list->size()) << "list of " << list->size() << " lines";
    for (const TextLines* lines : {&data->CharMeanings, &data->CharPinyin})
        EXPECT_EQ(lines->spareBytes(), 0) << "list of " << lines->size() << " lines";
    EXPECT_EQ(data->VoiceClips.capacity(), data->VoiceClips.size());
    EXPECT_EQ(data->ImageBlock.capacity(), data->ImageBlock.size());
}

// The staged load the start can use hands over exactly what LoadContainer read, its front first.
TEST_F(RealContainer, TheStagedLoadGivesTheSameBytes)
{
    ContainerLoad load(TestBuildDir() + QStringLiteral("/data0.qvl"));
    const ContainerData& front = load.WaitFor(ContainerPart::Front);
    EXPECT_TRUE(front.ImageBlock == data->ImageBlock);
    EXPECT_EQ(front.LevelChars, data->LevelChars);
    EXPECT_EQ(front.CharMeanings, data->CharMeanings);
    EXPECT_EQ(front.CharPinyin, data->CharPinyin);
    EXPECT_EQ(front.VoiceIndex, data->VoiceIndex);
    const ContainerData all = load.Take();
    EXPECT_TRUE(all.VoiceClips == data->VoiceClips);
    for (int k = 0; k < kFontBlockCount; ++k)
        EXPECT_TRUE(all.FontBlocks[k] == data->FontBlocks[k]) << "font block " << k + 1;
}

TEST_F(RealContainer, EveryPictureIsOnePngFillingItsPlace)
{
    ASSERT_EQ(data->ImageBlock.size(), container::kImageBlockSize);
    const ImageAssets assets(data->ImageBlock);
    for (const container::Picture& picture : container::kPictures) {
        const QByteArray bytes = data->ImageBlock.mid(picture.offset, picture.size);
        EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n")) << picture.what;
        // The file ends with its IEND chunk (length, type, CRC) inside its place; only zero padding
        // may follow, else the next picture's bytes were cut off or this one overlaps it.
        const qsizetype iend = bytes.lastIndexOf("IEND");
        ASSERT_GE(iend, 4) << picture.what;
        const qsizetype end = iend + 8;
        EXPECT_LE(end, bytes.size()) << picture.what;
        EXPECT_EQ(bytes.mid(end).count('\0'), bytes.size() - std::min(end, bytes.size())) << picture.what;

        const QImage image = assets.Picture(picture.number);
        EXPECT_FALSE(image.isNull()) << picture.number << " " << picture.what << " does not decode";
        EXPECT_GE(image.width(), 8) << picture.what;
        EXPECT_GE(image.height(), 8) << picture.what;
    }
}

// The header's labels (clock, level, games) on every background as it is painted, textures
// included: their colour reaches 4.5:1 against every pixel of the band they stand in, without
// counting on the thin outline.
TEST_F(RealContainer, HeaderLabelsReadOnEveryPaintedBackground)
{
    const ImageAssets assets(data->ImageBlock);
    for (const QSize board : {QSize(1084, 700), QSize(1800, 1000)}) {
        for (int number = 0; number < kBackgroundCount; ++number) {
            SCOPED_TRACE(testing::Message() << "background " << number << " on " << board.width() << "x" << board.height());
            BoardBackground background;
            background.Set(number, board, assets);
            // The labels stand within the top 60 rows at every window size, right of the clock's
            // left edge and below the board's first row (a texture's black row 0 and column 0).
            const QRect band(1, 1, board.width() - 1, 60);
            QImage painted(band.size(), QImage::Format_RGB32);
            painted.fill(Qt::magenta);
            QPainter painter(&painted);
            painter.translate(-band.topLeft());
            background.Paint(painter, band);
            painter.end();
            QSet<std::uint32_t> seen;
            for (int y = 0; y < painted.height(); ++y)
                for (int x = 0; x < painted.width(); ++x) {
                    const QRgb p = painted.pixel(x, y);
                    seen.insert(ColourValue(qRed(p), qGreen(p), qBlue(p)));
                }
            ASSERT_FALSE(seen.contains(ColourValue(255, 0, 255))) << "a part of the band was not painted";
            const std::vector<std::uint32_t> behind(seen.begin(), seen.end());
            const std::uint32_t label = ReadableLabelColour(BackgroundRowFor(number).labelColour, behind);
            EXPECT_GE(WorstContrast(label, behind), 4.5);
            EXPECT_GE(ContrastRatio(label, OutlineColourFor(label)), 4.5);
        }
    }
}

}  // namespace
}  // namespace quorvel
