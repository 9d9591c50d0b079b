// Which data0.qvl the game reads: the one beside the program, else the installed one.
#include "core/game/command_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Installation trees under one temporary folder: <tree>/bin for the program, <tree>/share/quorvel
// and <tree>/opt for data.
class ContainerPathTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }
    QString Tree(const QString& name) const
    {
        const QString tree = root.filePath(name);
        for (const char* folder : {"bin", "share/quorvel", "opt"})
            EXPECT_TRUE(QDir(tree).mkpath(QString::fromLatin1(folder)));
        return tree;
    }
    static void Touch(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }

    QTemporaryDir root;
};

TEST_F(ContainerPathTest, BesideFirstThenTheInstalledFoldersInOrder)
{
    struct Case {
        const char* name;
        QStringList present;  // containers that exist, relative to the tree
        const char* expected;
    };
    const Case cases[] = {
        {"beside wins over installed", {"bin/data0.qvl", "share/quorvel/data0.qvl", "opt/data0.qvl"}, "bin/data0.qvl"},
        {"relative to the program", {"share/quorvel/data0.qvl", "opt/data0.qvl"}, "share/quorvel/data0.qvl"},
        {"configured absolute folder", {"opt/data0.qvl"}, "opt/data0.qvl"},
        // The message then names the file beside the program, where a player would put one.
        {"none at all", {}, "bin/data0.qvl"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString tree = Tree(QString::number(n++));
        for (const QString& file : c.present)
            Touch(tree + QLatin1Char('/') + file);
        const QStringList installed{QStringLiteral("../share/quorvel"), tree + QStringLiteral("/opt")};
        EXPECT_EQ(ChooseContainerPath(tree + QStringLiteral("/bin"), installed),
                  tree + QLatin1Char('/') + QString::fromLatin1(c.expected))
            << c.name;
    }
}

TEST_F(ContainerPathTest, AFolderNamedLikeTheContainerIsNoContainer)
{
    const QString tree = Tree(QStringLiteral("t"));
    ASSERT_TRUE(QDir(tree + QStringLiteral("/bin")).mkdir(QStringLiteral("data0.qvl")));
    Touch(tree + QStringLiteral("/share/quorvel/data0.qvl"));
    EXPECT_EQ(ChooseContainerPath(tree + QStringLiteral("/bin"), {QStringLiteral("../share/quorvel")}),
              tree + QStringLiteral("/share/quorvel/data0.qvl"));
}

// What the installed program does: a staged or relocated installation (prefix/games beside
// prefix/share/games/quorvel, as Debian places games) reads its own container, not the one the
// build was configured to install.
TEST_F(ContainerPathTest, InstalledProgramFindsTheDataFolderOfItsOwnPrefix)
{
    const QString tree = Tree(QStringLiteral("prefix"));
    ASSERT_TRUE(QDir(tree).mkpath(QStringLiteral("games")) && QDir(tree).mkpath(QStringLiteral("share/games/quorvel")));
    Touch(tree + QStringLiteral("/share/games/quorvel/data0.qvl"));
    EXPECT_EQ(ContainerPath(tree + QStringLiteral("/games")), tree + QStringLiteral("/share/games/quorvel/data0.qvl"));
}

}  // namespace
}  // namespace quorvel
