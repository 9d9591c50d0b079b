// The protocol window's module as the program opens it: this test links the main window's layers
// only, as the program does, and finds the module in the build tree.
#include "core/game/game_model.h"
#include "core/record/learning_record.h"
#include "synthetic_container.h"
#include "test_paths.h"
#include "ui/window/protocol_module.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace quorvel {
namespace {

bool ChartLibraryLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Charts");
}

TEST(ProtocolModule, IsLookedForBesideTheProgramThenWhereTheInstallationPutsIt)
{
    EXPECT_EQ(ProtocolModulePaths(QStringLiteral("/opt/game/games")),
              QStringList({QStringLiteral("/opt/game/games/quorvel-protocol.so"),
                           QStringLiteral("/opt/game/lib/games/quorvel/quorvel-protocol.so")}));
}

TEST(ProtocolModule, OpensTheWindowWhoseSignalsReachTheProgram)
{
    // Nothing of the chart library is loaded until the module is.
    ASSERT_FALSE(ChartLibraryLoaded());
    const ProtocolModule module = OpenProtocolModule(ProtocolModulePaths(TestBuildDir()));
    ASSERT_NE(module.make, nullptr) << module.error.toStdString();
    EXPECT_TRUE(module.error.isEmpty());
    EXPECT_TRUE(ChartLibraryLoaded());

    const SyntheticContainer container;
    const CharacterLists lists{container.levelChars, TextLines(container.meanings), TextLines(container.pinyin)};
    const LearningRecord record(QString(), LevelLengthsOf(lists.LevelChars));
    ProtocolSetup setup;
    setup.places.mainWindow = QRect(100, 80, 964, 751);
    setup.places.logo = QRect(4, 683, 64, 64);
    setup.places.settings = QRect(880, 700, 48, 48);
    setup.places.withdraw = QRect(880, 13, 48, 48);
    setup.places.record = QRect(800, 700, 48, 48);
    std::unique_ptr<ProtocolView> window(module.make(record, lists, setup));
    ASSERT_NE(window, nullptr);
    QStringList heard;
    QObject::connect(window.get(), &ProtocolView::homeRequested, [&] { heard << "home"; });
    window->show();
    EXPECT_EQ(window->geometry(), setup.places.mainWindow);
    // The module's own copy of the window's signals reaches a connection made here.
    window->close();
    EXPECT_EQ(heard, QStringList{"home"});

    // A second opening takes the module already loaded.
    const ProtocolModule again = OpenProtocolModule(ProtocolModulePaths(TestBuildDir()));
    EXPECT_EQ(again.make, module.make);
}

TEST(ProtocolModule, WhatCannotBeOpenedSaysWhy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("quorvel-protocol.so"));
    const struct {
        const char* name;
        QByteArray contents;  // empty: no file
        const char* said;
    } cases[] = {
        {"missing", {}, "is missing"},
        {"not a library", "not a library\n", "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (!c.contents.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        const ProtocolModule module = OpenProtocolModule({path});
        EXPECT_EQ(module.make, nullptr);
        EXPECT_TRUE(module.error.contains(QLatin1String(c.said))) << module.error.toStdString();
        EXPECT_TRUE(module.error.contains(path)) << module.error.toStdString();
    }
}

}  // namespace
}  // namespace quorvel
