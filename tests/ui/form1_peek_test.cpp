// The right-click peek under an upper-layer tile: which way the tile slides, what the panel
// tells meanwhile, and the clicks that do nothing.
#include "play_fixture.h"

namespace quorvel::test {
namespace {

// Notes where a tile face went first and what the character panel said at that moment.
class FirstMove : public QObject {
public:
    FirstMove(QWidget* face, QLabel* panel) : face_(face), panel_(panel) { face_->installEventFilter(this); }
    ~FirstMove() override { face_->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == face_ && event->type() == QEvent::Move && !moved) {
            moved = true;
            to = face_->pos();
            panelText = panel_->text();
        }
        return false;
    }

    bool moved = false;
    QPoint to;
    QString panelText;

private:
    QWidget* face_;
    QLabel* panel_;
};

enum class Slide { Up, Down, Left, Right };

class Peek : public PlayForm {
protected:
    // Right-presses slot `i` and returns where its face went (relative to its place) and the
    // panel text meanwhile; the face must be back afterwards.
    FirstMove* PeekAt(int i)
    {
        home_ = form->ImgZ[i]->pos();
        recorder_ = std::make_unique<FirstMove>(form->ImgZ[i], form->Label4);
        Press(i, Qt::RightButton);
        EXPECT_EQ(form->ImgZ[i]->pos(), home_);
        EXPECT_EQ(form->TileBody[i]->pos(), home_);
        EXPECT_TRUE(form->Label4->text().isEmpty());
        EXPECT_EQ(form->Label1Tag, 0);
        return recorder_.get();
    }
    QPoint Offset(int i, Slide slide) const
    {
        const int dx = form->TileBody[i]->width() * 4 / 5;
        const int dy = form->TileBody[i]->height() * 4 / 5;
        switch (slide) {
        case Slide::Up: return {0, -dy};
        case Slide::Down: return {0, dy};
        case Slide::Left: return {-dx, 0};
        case Slide::Right: return {dx, 0};
        }
        return {};
    }
    void SetRemoved(const std::vector<int>& removedSlots, bool removed)
    {
        for (int k : removedSlots) {
            form->TileBody[k]->setVisible(!removed);
            form->ImgZ[k]->setVisible(!removed);
        }
    }

    QPoint home_;
    std::unique_ptr<FirstMove> recorder_;
};

TEST_F(Peek, SlidesTheTileAwayFromItsRemovedNeighbours)
{
    struct Case {
        int slot;
        std::vector<int> removed;
        Slide slide;
    };
    const Case cases[] = {
        // Edge rows and columns always go the same way.
        {87, {}, Slide::Up}, {92, {}, Slide::Up}, {123, {}, Slide::Up}, {140, {}, Slide::Up},
        {117, {}, Slide::Down}, {135, {}, Slide::Down}, {142, {}, Slide::Down},
        {93, {}, Slide::Left}, {131, {}, Slide::Left},
        {98, {97}, Slide::Right}, {134, {}, Slide::Right},
        // Inner tiles of the second layer: left, right, up, down neighbour, else down.
        {97, {91}, Slide::Up}, {97, {96}, Slide::Left}, {97, {98}, Slide::Right}, {97, {96, 98}, Slide::Left},
        {97, {103}, Slide::Down}, {97, {91, 103}, Slide::Up}, {97, {}, Slide::Down},
        // Inner tiles of the third layer look below before above.
        {128, {132}, Slide::Down}, {128, {124}, Slide::Up}, {128, {124, 132}, Slide::Down},
        {129, {128}, Slide::Left}, {133, {134}, Slide::Right}, {128, {}, Slide::Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", removed " << testing::PrintToString(c.removed));
        SetRemoved(c.removed, true);
        const FirstMove* move = PeekAt(c.slot);
        ASSERT_TRUE(move->moved);
        EXPECT_EQ(move->to - home_, Offset(c.slot, c.slide));
        SetRemoved(c.removed, false);
    }
}

TEST_F(Peek, PanelTellsTheMeaningOfTheTileBeneath)
{
    // Each body hint names its slot, so the panel shows which slot was looked under.
    for (int k = 0; k < 144; ++k)
        form->TileBody[k]->setProperty("hint", QStringLiteral("under %1").arg(k));
    const auto& rules = SlotFreedomRules();
    for (int i = 87; i <= 142; ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        QStringList beneath;
        for (int a = 0; a < 144; ++a)
            if (rules[a].Cover == i)
                beneath << QStringLiteral("under %1").arg(a);
        ASSERT_EQ(beneath.size(), 1);
        const FirstMove* move = PeekAt(i);
        ASSERT_TRUE(move->moved);
        EXPECT_EQ(move->panelText, beneath.front());
    }
    EXPECT_EQ(PeekAt(97)->panelText, QStringLiteral("under 26"));
    EXPECT_EQ(PeekAt(139)->panelText, QStringLiteral("under 128"));
}

TEST_F(Peek, IgnoredPresses)
{
    struct Case {
        const char* what;
        int slot;
        Qt::MouseButton button;
        bool busy;
    };
    const Case cases[] = {
        {"bottom layer", 10, Qt::RightButton, false},
        {"top tile", 143, Qt::RightButton, false},
        {"left button", 97, Qt::LeftButton, false},
        {"middle button", 97, Qt::MiddleButton, false},
        {"a peek already runs", 97, Qt::RightButton, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->Label4->setText(QStringLiteral("unchanged"));
        form->Label1Tag = c.busy ? 1 : 0;
        FirstMove move(form->ImgZ[c.slot], form->Label4);
        Press(c.slot, c.button);
        EXPECT_FALSE(move.moved);
        EXPECT_EQ(form->Label4->text(), QStringLiteral("unchanged"));
        EXPECT_EQ(form->Label1Tag, c.busy ? 1 : 0);
    }
}

}  // namespace
}  // namespace quorvel::test
