/*
 * Tests HorizontalSwipe, which follows a press, moves and a release with millisecond timestamps
 * and, at release, reports a leftward swipe, a rightward swipe or none. The cases show that the
 * decision rests on the movement just before release, not on the whole path. Slow drags, drags
 * that stop before release, mostly vertical flicks and taps give None. A fast flick after a long
 * pause still counts, and turning back at the end follows the last movement.
 */
#include "services/horizontal_swipe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Direction = HorizontalSwipe::Direction;

struct Point {
    double x;
    double y;
    qint64 milliseconds;
};

struct SwipeCase {
    const char* name;
    std::vector<Point> path; // press, moves, release
    Direction expected;
};

void PrintTo(const SwipeCase& swipeCase, std::ostream* out)
{
    *out << swipeCase.name;
}

class HorizontalSwipeCases : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(HorizontalSwipeCases, TheSpeedAtReleaseDecides)
{
    const std::vector<Point>& path = GetParam().path;
    HorizontalSwipe swipe;
    // The first point is the press, the points between are moves and the last is the release; the
    // loop bound index + 1 < size leaves the last point out, so a two-point path has no moves.
    swipe.press({path.front().x, path.front().y}, path.front().milliseconds);
    for (std::size_t index = 1; index + 1 < path.size(); ++index)
        swipe.move({path[index].x, path[index].y}, path[index].milliseconds);
    EXPECT_EQ(swipe.release({path.back().x, path.back().y}, path.back().milliseconds), GetParam().expected);
    // Tracking ends at release whatever direction was reported.
    EXPECT_FALSE(swipe.isTracking());
}

// For example, the first flick covers 200 px in 60 ms and gives Rightward, while
// "ADragThatComesToRestDoesNothing" covers 200 px but then rests 500 ms at the same spot before
// release and gives None.
INSTANTIATE_TEST_SUITE_P(
    Gestures, HorizontalSwipeCases,
    ::testing::Values(SwipeCase{"AFlickToTheRightShowsThePrevious",
                                {{100, 50, 0}, {150, 52, 20}, {220, 55, 40}, {300, 55, 60}},
                                Direction::Rightward},
                      SwipeCase{"AFlickToTheLeftShowsTheNext",
                                {{300, 50, 0}, {250, 50, 20}, {150, 50, 40}, {60, 48, 60}},
                                Direction::Leftward},
                      SwipeCase{"ADragThatComesToRestDoesNothing",
                                {{100, 50, 0}, {200, 50, 50}, {300, 50, 100}, {300, 50, 600}},
                                Direction::None},
                      SwipeCase{"ASlowDragDoesNothing",
                                {{100, 50, 0}, {130, 50, 400}, {160, 50, 800}, {190, 50, 1200}},
                                Direction::None},
                      SwipeCase{"AMostlyVerticalFlickDoesNothing",
                                {{100, 50, 0}, {130, 150, 20}, {160, 250, 40}},
                                Direction::None},
                      SwipeCase{"ATapDoesNothing", {{100, 50, 0}, {104, 50, 10}}, Direction::None},
                      SwipeCase{"AFlickAfterAPauseCountsItsLastMoments",
                                {{100, 50, 0}, {100, 50, 2000}, {180, 50, 2030}, {260, 50, 2060}},
                                Direction::Rightward},
                      SwipeCase{
                          "TurningBackAtTheEndFollowsTheLastMovement",
                          {{100, 50, 0}, {300, 50, 300}, {400, 50, 400}, {340, 50, 440}, {280, 50, 480}},
                          Direction::Leftward}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST(HorizontalSwipeTest, AReleaseWithoutAPressIsNoSwipe)
{
    HorizontalSwipe swipe;
    // A release with no press before it reports None, and a later move does not start tracking.
    EXPECT_EQ(swipe.release({300, 0}, 10), Direction::None);
    swipe.move({0, 0}, 0);
    EXPECT_FALSE(swipe.isTracking());
}
} // namespace
