// A board of character and pinyin pairs: pinyin faces in a face with the tone-marked letters,
// fitted to the tile and coloured by tone, and a whole board cleared by clicks.
#include "board_fixture.h"
#include "face_on_tile.h"

#include "core/learn/tone_colours.h"
#include "ui/board/pinyin_face.h"

#include <QFontMetricsF>

namespace quorvel::test {
namespace {

// Distinct readings with every tone and ü: 11 initials x 4 tones for the 40 characters of level 1.
QString ReadingOf(int i)
{
    static const char* const initials[] = {"b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h"};
    static const char* const finals[] = {"ǖ", "uáng", "ǚn", "ià"};
    return QString::fromUtf8(initials[i % 11]) + QString::fromUtf8(finals[(i / 11) % 4]);
}

QColor Colour(ToneRgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Pixels of `image` whose colour is within a small distance of `colour` (antialiasing aside).
int PixelsNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            if (c.alpha() > 250 && std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                           std::abs(c.blue() - colour.blue()) < 12)
                ++count;
        }
    return count;
}

class PinyinBoardTest : public BoardTest {
protected:
    void SetUp() override
    {
        TextLines pinyin;
        for (int i = 0; i < lists.CharPinyin.size(); ++i)
            pinyin << ReadingOf(i) + QStringLiteral(" second");
        lists.CharPinyin = pinyin;
        model.SetPairRule(PairRule::CharacterAndPinyin);
        board.SetPinyinFaces(PinyinFaceFamily({QStringLiteral("DejaVu Sans")}), true);
        BoardTest::SetUp();
    }
    int FirstSlotOf(TileKind kind) const
    {
        for (int s = 0; s < kSlotCount; ++s)
            if (model.SlotKind(s) == kind)
                return s;
        return -1;
    }
};

TEST_F(PinyinBoardTest, AFamilyWithEveryToneMarkedLetterIsFound)
{
    const QString family = board.pictures().pinyinFamily();
    ASSERT_FALSE(family.isEmpty());
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    for (QChar c : ToneMarkedLetters())
        EXPECT_TRUE(metrics.inFont(c)) << family.toStdString() << " lacks U+" << std::hex << static_cast<int>(c.unicode());
    EXPECT_EQ(PinyinFaceFamily({QStringLiteral("No Such Family"), family}), family);
}

TEST_F(PinyinBoardTest, PinyinFacesShowTheReadingFittedAndInToneColours)
{
    const int pinyinSlot = FirstSlotOf(TileKind::Pinyin);
    const int characterSlot = FirstSlotOf(TileKind::Character);
    ASSERT_GE(pinyinSlot, 0);
    ASSERT_GE(characterSlot, 0);
    const qreal ratio = board.pictures().ratio();
    const QImage face = quorvel::testing::FaceOnTile(board.pictures().face(pinyinSlot), tile(), ratio);
    ASSERT_FALSE(face.isNull());
    // The reading's one syllable in its tone colour, and the group colour's bar.
    const QString reading = model.SlotFaceText(pinyinSlot);
    EXPECT_FALSE(reading.contains(u' '));
    const Tone tone = ToneOfSyllable(reading);
    EXPECT_GT(PixelsNear(face, Colour(ToneColour(tone, false))), 20) << reading.toStdString();
    EXPECT_GT(PixelsNear(face, FaceColour(pinyinSlot)), 10);
    // Nothing is drawn on the raised edge of the body, right and below the face area.
    const QRect area(0, 0, face.width() * 89 / 100, face.height() * 86 / 100);
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            if (!area.contains(x, y)) {
                ASSERT_EQ(face.pixelColor(x, y).alpha(), 0) << x << "," << y;
            }
        }
    }
    // The longest reading fits the area's width.
    const QString widest = QString::fromUtf8("huáng");
    QFont font(board.pictures().pinyinFamily());
    font.setPixelSize(PinyinFacePixelSize(widest, font.family(), area.size() * 8 / 10));
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(widest), area.width() * 8 / 10);
    EXPECT_GE(font.pixelSize(), tile().height() / 8) << "still readable";

    // Without tone colours the whole reading takes the group colour.
    board.SetPinyinFaces(board.pictures().pinyinFamily(), false);
    const QImage plain = quorvel::testing::FaceOnTile(board.pictures().face(pinyinSlot), tile(), ratio);
    EXPECT_EQ(PixelsNear(plain, Colour(ToneColour(tone, false))), 0);
    EXPECT_GT(PixelsNear(plain, FaceColour(pinyinSlot)), 30);
    // A character tile keeps its character face.
    EXPECT_EQ(model.SlotFaceText(characterSlot), QString(model.SlotChar(characterSlot)));
}

TEST_F(PinyinBoardTest, AWholeBoardIsClearedByClicks)
{
    for (const auto& move : ClearingMoves()) {
        ASSERT_NE(model.SlotKind(move.first), model.SlotKind(move.second));
        RemoveByClicks(move);
    }
    EXPECT_EQ(model.outcome(), GameModel::Outcome::Cleared);
}

}  // namespace
}  // namespace quorvel::test
