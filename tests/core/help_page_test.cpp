// The help page the game opens: it is there, in the sources and beside the built container, and
// every link in it leads somewhere (an anchor of the page, a file beside it, or a web address).
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QString HelpPage(const QString& folder) { return QDir(folder).filePath(QStringLiteral("help/index.html")); }

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every href and src of the page.
QStringList Links(const QString& html)
{
    static const QRegularExpression link(QStringLiteral(R"re(\b(?:href|src)\s*=\s*"([^"]*)")re"));
    QStringList links;
    for (auto match = link.globalMatch(html); match.hasNext();)
        links << match.next().captured(1);
    return links;
}

QSet<QString> Anchors(const QString& html)
{
    static const QRegularExpression id(QStringLiteral(R"re(\bid\s*=\s*"([^"]+)")re"));
    QSet<QString> ids;
    for (auto match = id.globalMatch(html); match.hasNext();)
        ids.insert(match.next().captured(1));
    return ids;
}

// Empty when `link` leads somewhere from the page at `pagePath`, else why not.
QString Problem(const QString& link, const QString& pagePath, const QSet<QString>& anchors)
{
    if (link.startsWith(u'#'))
        return anchors.contains(link.mid(1)) ? QString() : QStringLiteral("no such anchor");
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return QStringLiteral("not a valid address");
    if (url.scheme() == u"https")
        return url.host().contains(u'.') ? QString() : QStringLiteral("no host");
    if (!url.scheme().isEmpty())
        return QStringLiteral("only https or files beside the page");
    const QString file = QFileInfo(pagePath).dir().filePath(url.path());
    return QFileInfo::exists(file) ? QString() : QStringLiteral("missing file ") + file;
}

TEST(HelpPage, EveryLinkOfTheSourcePageResolves)
{
    const QString path = HelpPage(QDir(TestSourceDir()).filePath(QStringLiteral("resources")));
    const QString html = Read(path);
    ASSERT_FALSE(html.isEmpty()) << path.toStdString();
    const QStringList links = Links(html);
    ASSERT_GE(links.size(), 8) << "the table of contents alone has eight";
    const QSet<QString> anchors = Anchors(html);
    for (const QString& link : links)
        EXPECT_EQ(Problem(link, path, anchors), QString()) << link.toStdString();
}

TEST(HelpPage, TheCheckCatchesBrokenLinks)
{
    const QSet<QString> anchors{QStringLiteral("play")};
    const QString page = HelpPage(QDir(TestSourceDir()).filePath(QStringLiteral("resources")));
    EXPECT_NE(Problem(QStringLiteral("#nowhere"), page, anchors), QString());
    EXPECT_NE(Problem(QStringLiteral("missing.css"), page, anchors), QString());
    EXPECT_NE(Problem(QStringLiteral("http://plain.example"), page, anchors), QString());
    EXPECT_EQ(Problem(QStringLiteral("#play"), page, anchors), QString());
    EXPECT_EQ(Problem(QStringLiteral("index.html"), page, anchors), QString());
}

TEST(HelpPage, CoversWhatThePlayerNeeds)
{
    const QString html = Read(HelpPage(QDir(TestSourceDir()).filePath(QStringLiteral("resources"))));
    const QSet<QString> anchors = Anchors(html);
    for (const char* section : {"play", "shortcuts", "settings", "record", "sources"})
        EXPECT_TRUE(anchors.contains(QLatin1String(section))) << section;
    // Every setting's caption and every key the main window answers.
    for (const char* text : {"Pinyin", "Meaning", "Voice", "Font Kaiti", "SimHei", "SimCursive", "Traditional",
                             "HSK1", "HSK6", "<kbd>F5</kbd>", "<kbd>F1</kbd>", "<kbd>N</kbd>", "<kbd>Z</kbd>",
                             "<kbd>Y</kbd>", "<kbd>Shift</kbd>", "Record.qvl", "CC BY-SA", "SIL OFL 1.1"})
        EXPECT_TRUE(html.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(html.contains(QStringLiteral("LICENSES.md"))) << "no such file lies beside an installed game";
}

// Everything a player reads outside the game names a thing as the game does: undo, the record,
// games and boards cleared. The README's part for developers may name the code's own words.
TEST(PlayerTexts, OneWordForOneThing)
{
    const QDir source(TestSourceDir());
    QString readme = Read(source.filePath(QStringLiteral("README.md")));
    readme.truncate(readme.indexOf(QStringLiteral("## For developers")));
    // The man page names a file whose name is the code's, not a word for the player.
    QString manPage = Read(source.filePath(QStringLiteral("man/quorvel.6")));
    manPage.remove(QStringLiteral("quorvel-protocol.so"));
    const struct {
        const char* what;
        QString text;
    } texts[] = {
        {"help page", Read(HelpPage(source.filePath(QStringLiteral("resources"))))},
        {"man page", manPage},
        {"README", readme},
        {"AppStream", Read(source.filePath(QStringLiteral("resources/quorvel.metainfo.xml.in")))},
        {"desktop entry", Read(source.filePath(QStringLiteral("resources/quorvel.desktop")))},
        {"changelog", Read(source.filePath(QStringLiteral("resources/package/changelog")))},
    };
    static const QRegularExpression oldWords(QStringLiteral(R"(\b(withdraw\w*|protocol|fulfil\w*|rounds)\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const auto& t : texts) {
        SCOPED_TRACE(t.what);
        ASSERT_FALSE(t.text.isEmpty());
        const auto match = oldWords.match(t.text);
        EXPECT_FALSE(match.hasMatch()) << match.captured(0).toStdString();
    }
}

// The build puts the page where the game looks for it: help/ beside data0.qvl.
TEST(HelpPage, TheBuildTreeHoldsTheSamePageBesideTheContainer)
{
    const QString built = HelpPage(TestBuildDir());
    if (!QFileInfo::exists(QDir(TestBuildDir()).filePath(QStringLiteral("data0.qvl"))) && !QFileInfo::exists(built))
        GTEST_SKIP() << "no container built here";
    const QString source = Read(HelpPage(QDir(TestSourceDir()).filePath(QStringLiteral("resources"))));
    EXPECT_TRUE(QFileInfo::exists(built)) << built.toStdString() << " is missing";
    EXPECT_TRUE(Read(built) == source) << built.toStdString() << " differs from the source page";
}

}  // namespace
