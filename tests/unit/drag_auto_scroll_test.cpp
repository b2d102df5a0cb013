/*
 * Tests the two helpers of DragAutoScroll. step gives a signed scroll speed for a pointer's y
 * position in an area of a given height, and nextOffset moves a scroll offset by such a step while
 * keeping it inside a range. The generated test names are built from the row numbers by nameOf.
 */
#include "services/drag_auto_scroll.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct StepCase {
    double y;
    double expected;
};
void PrintTo(const StepCase& row, std::ostream* out) { *out << "y " << row.y; }

// A number as a test name: "Minus40", "3_14".
std::string nameOf(double value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    for (char& c : text)
        c = c == '.' ? '_' : c;
    return text.front() == '-' ? "Minus" + text.substr(1) : text;
}

class DragAutoScrollStepTest : public ::testing::TestWithParam<StepCase> {};

// An area 500 pixels high: the bands are y < 50 and y > 450.
TEST_P(DragAutoScrollStepTest, ScrollsFasterNearerTheEdge)
{
    // The expected speeds have fractions, so the values are compared within 1e-9 rather than
    // exactly.
    EXPECT_NEAR(DragAutoScroll::step(GetParam().y, 500), GetParam().expected, 1e-9) << "y=" << GetParam().y;
}

INSTANTIATE_TEST_SUITE_P(DragAutoScroll, DragAutoScrollStepTest,
                         ::testing::Values(StepCase{0, -10}, StepCase{25, -6.5}, StepCase{49, -3.14},
                                           StepCase{50, 0}, StepCase{250, 0}, StepCase{450, 0},
                                           StepCase{451, 3.14}, StepCase{475, 6.5}, StepCase{500, 10},
                                           // Beyond the area the edge's speed holds.
                                           StepCase{-40, -10}, StepCase{560, 10}),
                         [](const auto& info) { return "AtY" + nameOf(info.param.y); });

struct OffsetCase {
    int current;
    double step;
    int minimum;
    int maximum;
    int expected;
};
void PrintTo(const OffsetCase& row, std::ostream* out)
{
    *out << row.current << " by " << row.step << " within " << row.minimum << ".." << row.maximum;
}

class DragAutoScrollOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(DragAutoScrollOffsetTest, StaysWithinTheScrollRange)
{
    const OffsetCase& c = GetParam();
    EXPECT_EQ(DragAutoScroll::nextOffset(c.current, c.step, c.minimum, c.maximum), c.expected);
}

INSTANTIATE_TEST_SUITE_P(DragAutoScroll, DragAutoScrollOffsetTest,
                         ::testing::Values(OffsetCase{100, 3.14, 0, 200, 103},
                                           OffsetCase{100, -10, 0, 200, 90}, OffsetCase{5, -10, 0, 200, 0},
                                           OffsetCase{196, 6.5, 0, 200, 200}, OffsetCase{0, 10, 0, 0, 0}),
                         [](const auto& info) {
                             const OffsetCase& c = info.param;
                             return "From" + nameOf(c.current) + "By" + nameOf(c.step) + "Within" + nameOf(c.minimum) + "To" +
                                    nameOf(c.maximum);
                         });

} // namespace
