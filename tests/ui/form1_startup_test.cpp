// Start-up and closing of the main window over the synthetic container.
#include "started_form_fixture.h"

#include "mahjong/model/record_storage.h"

#include <QFile>

namespace quorvel::test {
namespace {

using FormStartup = StartedForm;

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

}  // namespace
}  // namespace quorvel::test
