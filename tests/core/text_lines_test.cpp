#include "core/content/text_decoding.h"
#include "core/content/text_lines.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Every way of reading a line gives the same text, and the lines are those listed.
void ExpectLines(const TextLines& lines, const QStringList& expected)
{
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines.isEmpty(), expected.isEmpty());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines.at(i), expected[i]);
        EXPECT_EQ(lines[i], expected[i]);
        EXPECT_EQ(lines.value(i), expected[i]);
        EXPECT_EQ(lines.view(i), QStringView(expected[i]));
    }
    EXPECT_EQ(lines.toStringList(), expected);
}

const QString kBeyondThePlane = QString::fromUcs4(U"\U00020000\U0002A6D6");  // two surrogate pairs each

}  // namespace

TEST(TextLines, SplitsTextAsTheLineRuleDoes)
{
    const struct {
        const char* name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"empty text", "", {}},
        {"one line without a break", "meaning", {"meaning"}},
        {"one line with a break", "meaning\n", {"meaning"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb\rc", {"a", "b", "c"}},
        {"LF then CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"CR LF CR LF is two breaks", "a\r\n\r\nb", {"a", "", "b"}},
        {"empty lines in the middle", "a\n\n\nb", {"a", "", "", "b"}},
        {"empty lines at the end", "a\n\n\n", {"a", "", ""}},
        {"only breaks", "\r\n\n\r", {"", "", ""}},
        {"a break first", "\na", {"", "a"}},
        {"last line without a break", "a\r\nlast", {"a", "last"}},
        {"a CR as the very last character", "a\r", {"a"}},
        {"characters beyond the BMP",
         "x" + kBeyondThePlane + "\r\n" + kBeyondThePlane,
         {"x" + kBeyondThePlane, kBeyondThePlane}},
        {"Chinese and tone marks", "zhōng guó\n中国\n", {"zhōng guó", "中国"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The container's lists were QStringLists split by SplitLines: the same lines, empty ones included.
        ASSERT_EQ(SplitLines(c.text), c.lines);
        ExpectLines(TextLines::FromText(c.text), c.lines);
    }
}

TEST(TextLines, KeepsTheLinesItIsGiven)
{
    const QStringList given{"", "one", "", kBeyondThePlane, "line with\ta tab", ""};
    ExpectLines(TextLines(given), given);
    ExpectLines(TextLines(QStringList()), {});

    TextLines appended;
    for (const QString& line : given)
        appended << line;
    EXPECT_EQ(appended, TextLines(given));
    EXPECT_EQ(TextLines::FromText(QStringLiteral("\none\n\n") + kBeyondThePlane + "\nline with\ta tab\n\n"),
              TextLines(given));
    EXPECT_FALSE(TextLines(given) == TextLines(QStringList{"", "one", "", kBeyondThePlane, "line with\ta tab"}));
    // The same characters cut into other lines are another list.
    EXPECT_FALSE(TextLines(QStringList{"ab", "c"}) == TextLines(QStringList{"a", "bc"}));
}

TEST(TextLines, ValueOutsideTheListIsEmpty)
{
    const TextLines lines(QStringList{"first", "last"});
    for (const qsizetype outside : {qsizetype(-1), qsizetype(2), qsizetype(3000)}) {
        SCOPED_TRACE(outside);
        EXPECT_TRUE(lines.value(outside).isEmpty());
    }
    EXPECT_TRUE(TextLines().value(0).isEmpty());
    EXPECT_EQ(lines.value(1), "last");
}

TEST(TextLines, RemovingTheLastLineLeavesNothingOfIt)
{
    TextLines lines = TextLines::FromText(u"a\nbc\n\n");
    lines.removeLast();
    lines.removeLast();
    ExpectLines(lines, {"a"});
    lines << u"d";  // follows "a" directly: nothing of "bc" is left between them
    ExpectLines(lines, {"a", "d"});
    EXPECT_EQ(lines, TextLines(QStringList{"a", "d"}));
    lines.removeLast();
    lines.removeLast();
    lines.removeLast();  // on an empty list: nothing happens
    ExpectLines(lines, {});
    EXPECT_EQ(lines, TextLines());
}

TEST(TextLines, SqueezedListsHoldNoSpareRoom)
{
    // The breaks take room while the text is read; a list kept for the game gives it back.
    TextLines lines = TextLines::FromText(u"first\r\nsecond\r\n\r\n");
    EXPECT_GT(lines.spareBytes(), 0);
    lines.squeeze();
    EXPECT_EQ(lines.spareBytes(), 0);
    ExpectLines(lines, {"first", "second", ""});
}
