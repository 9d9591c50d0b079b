// Pinyin coloured by tone: the tone of each syllable, the runs a text splits into, and colours
// that keep their contrast on the grounds they are drawn on.
#include "core/learn/tone_colours.h"

#include "core/board/background_table.h"
#include "core/board/label_contrast.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ToneColours, ToneOfEachMarkedVowelAndTheNeutralTone)
{
    struct Case {
        const char* syllable;
        Tone tone;
    } cases[] = {
        {"mā", 1}, {"má", 2}, {"mǎ", 3}, {"mà", 4}, {"ma", 0},
        {"fēi", 1}, {"hé", 2}, {"wǒ", 3}, {"qì", 4}, {"bù", 4}, {"chū", 1},
        {"nǚ", 3}, {"lǜ", 4}, {"lǘ", 2}, {"lǖ", 1}, {"lü", 0},
        {"ǎi", 3}, {"ēn", 1}, {"ó", 2}, {"yǐ", 3}, {"Ōu", 1},
        {"de", 0}, {"men", 0}, {"zi", 0},
    };
    // Tones 1 to 4 come from the mark on the vowel, including on ü; a syllable without a mark,
    // such as "lü" or "de", is tone 0.
    for (const Case& c : cases)
        EXPECT_EQ(ToneOfSyllable(QString::fromUtf8(c.syllable)), c.tone) << c.syllable;
    // A combining mark after the vowel counts like the precomposed letter.
    EXPECT_EQ(ToneOfSyllable(QStringLiteral("nu\u0308\u030C")), 3);
    // A combining grave accent after a plain "a" reads as the fourth tone, just as "à" does.
    EXPECT_EQ(ToneOfSyllable(QStringLiteral("ma\u0300")), 4);
}

TEST(ToneColours, RunsSplitAtWhatIsNoLetterAndJoinBackToTheText)
{
    // Apostrophe, comma, slash and blanks are all separators here, and one separator run may hold
    // several of them.
    const QString text = QString::fromUtf8("nǚ'ér, hǎo / lǜ de");
    const QVector<ToneRun> runs = ToneRuns(text);
    QString joined;
    for (const ToneRun& run : runs)
        joined += run.text;
    // Joining the runs gives back the text exactly, so no character is dropped or doubled between
    // runs.
    EXPECT_EQ(joined, text);
    struct Want {
        const char* text;
        Tone tone;
        bool syllable;
    } want[] = {{"nǚ", 3, true}, {"'", 0, false}, {"ér", 2, true}, {", ", 0, false}, {"hǎo", 3, true},
                {" / ", 0, false}, {"lǜ", 4, true}, {" ", 0, false}, {"de", 0, true}};
    // Syllable and separator runs alternate, nine in all; separators carry tone 0 and syllable
    // false.
    ASSERT_EQ(runs.size(), static_cast<qsizetype>(std::size(want)));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(runs[i].text, QString::fromUtf8(want[i].text)) << i;
        EXPECT_EQ(runs[i].tone, want[i].tone) << i;
        EXPECT_EQ(runs[i].syllable, want[i].syllable) << i;
    }
    // Empty text yields no runs at all, not a single empty one.
    EXPECT_TRUE(ToneRuns(QString()).isEmpty());
}

// Packs a ToneRgb into the single colour value that ContrastRatio and the colour constants use.
std::uint32_t Value(ToneRgb c) { return ColourValue(c.red, c.green, c.blue); }

TEST(ToneColours, EveryToneReadsOnItsGroundsAndTheToneHuesStayApart)
{
    // Light grounds: white, the protocol panel, the light plate. Dark: black and the dark plate.
    const std::uint32_t light[] = {kColourWhite, ColourValue(240, 255, 255), Value(ToneGround(false))};
    const std::uint32_t dark[] = {kColourBlack, Value(ToneGround(true))};
    // All five tones are checked, the neutral one included, each against every light or dark
    // ground with a contrast of at least 4.5.
    for (Tone tone = 0; tone <= 4; ++tone) {
        for (std::uint32_t ground : light)
            EXPECT_GE(ContrastRatio(Value(ToneColour(tone, false)), ground), 4.5) << "tone " << tone;
        for (std::uint32_t ground : dark)
            EXPECT_GE(ContrastRatio(Value(ToneColour(tone, true)), ground), 4.5) << "tone " << tone;
    }
    // Red, orange, green, blue: the dominant channel tells the tones apart on both grounds.
    for (bool darkGround : {false, true}) {
        const ToneRgb one = ToneColour(1, darkGround), two = ToneColour(2, darkGround);
        const ToneRgb three = ToneColour(3, darkGround), four = ToneColour(4, darkGround);
        // The margins of 40 to 100 per channel keep each hue's dominant channel clear, whether the
        // colour is the light-ground or the dark-ground one.
        EXPECT_GT(one.red, one.green + 100);
        EXPECT_GT(two.red, two.blue + 100);
        EXPECT_GT(two.green, one.green + 40);
        EXPECT_GT(three.green, three.red + 80);
        EXPECT_GT(four.blue, four.red + 100);
        const ToneRgb neutral = ToneColour(0, darkGround);
        // The neutral tone is a grey, its three channels equal.
        EXPECT_EQ(neutral.red, neutral.green);
        EXPECT_EQ(neutral.green, neutral.blue);
    }
}

TEST(ToneColours, HtmlColoursSyllablesAndEscapesTheRest)
{
    const QString html = ToneColouredHtml(QString::fromUtf8("nǚ <b>"), false);
    // The third tone on a light ground comes out as a span with the colour in hex; the "<" of the
    // tag is escaped, not passed through.
    EXPECT_TRUE(html.contains(QString::fromUtf8("color:#00821e\">nǚ</span>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;"))) << html.toStdString();
    // With the third argument false there are no colour spans, only the escaped text.
    EXPECT_EQ(ToneColouredHtml(QStringLiteral("a<b"), true, false), QStringLiteral("a&lt;b"));
    // A fourth argument set to true adds a background colour to the coloured markup.
    EXPECT_TRUE(ToneColouredHtml(QString::fromUtf8("mǎ"), true, true, true).contains(QStringLiteral("background-color:#202020")));
}

}  // namespace
}  // namespace quorvel
