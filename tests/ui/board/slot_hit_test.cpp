// Which slot a point of the board falls on, against what the board answered when every tile was a
// pair of overlapping widgets: the same points at the same layouts must give the same slots.
#include "slot_hit_tables.h"
#include "slot_hits_1366x768.h"
#include "slot_hits_1920x1080.h"

#include "ui/board/slot_hit.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvel::test {
namespace {

// One screen's recorded tables, each read against the slot places that FirstLayoutFor gives for
// `screen`: a full board, SomeGone, UpperGone and ThirdLayerUpGone.
struct ScreenTables {
    const char* name;
    QSize screen;
    const std::vector<SlotHit>* nothingGone;
    const std::vector<SlotHit>* someGone;
    const std::vector<SlotHit>* upperGone;
    const std::vector<SlotHit>* thirdUpGone;
};

// Lets googletest print the parameter by its name in failure messages and test listings, instead
// of as raw bytes.
void PrintTo(const ScreenTables& tables, std::ostream* out) { *out << tables.name; }

// Every point of `hits`; stops after a handful of misses so that a shifted layout stays readable.
void ExpectHits(const std::array<QRect, kSlotCount>& places, const GoneSlots& gone, const std::vector<SlotHit>& hits)
{
    // An empty table would otherwise pass without checking anything; ASSERT returns from this void
    // function at once.
    ASSERT_FALSE(hits.empty());
    int misses = 0;
    for (const SlotHit& hit : hits) {
        const int slot = TopSlotAt(places, gone, QPoint(hit.x, hit.y));
        EXPECT_EQ(slot, hit.slot) << "at (" << hit.x << ", " << hit.y << ")";
        // Only mismatches are counted; FAIL() on the eighth adds one more failure and returns, so
        // the rest of the points go unchecked.
        if (slot != hit.slot && ++misses == 8)
            FAIL() << "more misses left out";
    }
}

class SlotHitTable : public ::testing::TestWithParam<ScreenTables> {
protected:
    // Built from the parameter's screen before each test, with slot 0 put back two tile widths
    // from the left as the tables were recorded.
    std::array<QRect, kSlotCount> places = SlotPlaces(FirstLayoutFor(GetParam().screen));
};

TEST_P(SlotHitTable, WithEveryTileOnTheBoardTheTopmostTileAnswers)
{
    ExpectHits(places, GoneSlots{}, *GetParam().nothingGone);
}

TEST_P(SlotHitTable, RemovedTilesShowWhatLayBeneathThem)
{
    ExpectHits(places, SomeGone(), *GetParam().someGone);
}

TEST_P(SlotHitTable, WithOnlyTheBottomLayerLeftItsTilesAndTheGapsAnswer)
{
    ExpectHits(places, UpperGone(), *GetParam().upperGone);
}

TEST_P(SlotHitTable, WithoutTheThirdLayerAndAboveTheSecondLayerAnswers)
{
    ExpectHits(places, ThirdLayerUpGone(), *GetParam().thirdUpGone);
}

INSTANTIATE_TEST_SUITE_P(Screens, SlotHitTable,
                         ::testing::Values(ScreenTables{"1920x1080", QSize(1920, 1080), &kHits1920x1080,
                                                        &kHitsSomeGone1920x1080, &kHitsUpperGone1920x1080,
                                                        &kHitsThirdUpGone1920x1080},
                                           ScreenTables{"1366x768", QSize(1366, 768), &kHits1366x768,
                                                        &kHitsSomeGone1366x768, &kHitsUpperGone1366x768,
                                                        &kHitsThirdUpGone1366x768}),
                         [](const auto& info) { return std::string("Screen") + info.param.name; });

TEST(SlotHit, EachTileRemovedAloneShowsWhatLayBeneathIt)
{
    const auto places = SlotPlaces(FirstLayoutFor(QSize(1920, 1080)));
    std::set<int> removed;
    // Each entry starts from a full board and removes just its own `gone` slot, so the expected
    // slot is whatever lies beneath that one tile.
    for (const OneGoneHit& hit : kHitsOneGone1920x1080) {
        GoneSlots gone{};
        gone[static_cast<std::size_t>(hit.gone)] = true;
        removed.insert(hit.gone);
        EXPECT_EQ(TopSlotAt(places, gone, QPoint(hit.x, hit.y)), hit.slot)
            << "slot " << hit.gone << " removed, at (" << hit.x << ", " << hit.y << ")";
    }
    // The set gathers distinct removed slots, so a count of kSlotCount means no slot was left out
    // of the table.
    EXPECT_EQ(removed.size(), std::size_t(kSlotCount)) << "the table removes every slot once";
}

// Slots hidden under others on a full board are reached once what covers them is removed.
TEST(SlotHit, TheTablesTogetherReachEverySlot)
{
    std::set<int> answered;
    for (const auto* hits : {&kHits1920x1080, &kHitsSomeGone1920x1080, &kHitsUpperGone1920x1080,
                              &kHitsThirdUpGone1920x1080})
        for (const SlotHit& hit : *hits)
            answered.insert(hit.slot);
    for (const OneGoneHit& hit : kHitsOneGone1920x1080)
        answered.insert(hit.slot);
    // Starting at -1 also requires some recorded point to answer the bare background.
    for (int slot = -1; slot < kSlotCount; ++slot)
        EXPECT_TRUE(answered.count(slot)) << "no point answers slot " << slot;
}

TEST(SlotHit, AnEmptyBoardOrNoLayoutAnswersTheBackground)
{
    const auto places = SlotPlaces(FirstLayoutFor(QSize(1920, 1080)));
    GoneSlots allGone;
    allGone.fill(true);
    // Value-initialised QRects are empty and contain no point, so no slot can be hit whatever is
    // gone.
    const std::array<QRect, kSlotCount> noLayout{};
    // Both the top tile's centre and a bottom tile's corner must fall through to the background in
    // both cases.
    for (const QPoint point : {places[0].center(), places[143].center(), places[80].bottomRight()}) {
        EXPECT_EQ(TopSlotAt(places, allGone, point), -1);
        EXPECT_EQ(TopSlotAt(noLayout, GoneSlots{}, point), -1);
    }
}

}  // namespace
}  // namespace quorvel::test
