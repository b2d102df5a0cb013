/*
 * Tests the two forms in which DurationText writes a number of seconds: total minutes with
 * seconds, and hours with minutes and seconds, each field at least two digits wide.
 */
#include "services/duration_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct DurationCase {
    int seconds;
    const char* minutesSeconds;
    const char* hoursMinutesSeconds;
};
void PrintTo(const DurationCase& row, std::ostream* out) { *out << row.seconds << " s"; }

class DurationTextTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTextTest, WritesBothForms)
{
    const DurationCase& c = GetParam();
    EXPECT_EQ(DurationText::minutesSeconds(c.seconds).toStdString(), c.minutesSeconds);
    EXPECT_EQ(DurationText::hoursMinutesSeconds(c.seconds).toStdString(), c.hoursMinutesSeconds);
}

// In the first form minutes are never carried into hours, so 6000 seconds gives "100:00". 37230
// seconds is 10 hours, 20 minutes and 30 seconds, written as "620:30" or "10:20:30". The test name
// is the number of seconds followed by "Seconds".
INSTANTIATE_TEST_SUITE_P(DurationText, DurationTextTest,
                         ::testing::Values(DurationCase{0, "00:00", "00:00:00"},
                                           DurationCase{60, "01:00", "00:01:00"},
                                           DurationCase{125, "02:05", "00:02:05"},
                                           DurationCase{330, "05:30", "00:05:30"},
                                           DurationCase{6000, "100:00", "01:40:00"},
                                           DurationCase{37230, "620:30", "10:20:30"},
                                           // The largest value that still fits in eight characters,
                                           // and the first one that does not: nothing is cut.
                                           DurationCase{359999, "5999:59", "99:59:59"},
                                           DurationCase{360000, "6000:00", "100:00:00"}),
                         [](const auto& info) { return std::to_string(info.param.seconds) + "Seconds"; });

}  // namespace
