// The game window's first size against screens of many sizes, as a table: the template's size
// when it fits, otherwise the largest of its shape that fits with the frame.
#include "window_fit.hpp"

#include <gtest/gtest.h>

namespace {

using kintrel::qt::fitted_size;

struct fit_case {
    QSize available;
    QSize expected;
};

// The template's client is 632 x 720; the frame takes 16 across and 48 down.
const QSize client(632, 720);
const QMargins frame(8, 40, 8, 8);

const fit_case fit_cases[] = {
    {{1920, 1200}, {632, 720}}, {{648, 768}, {632, 720}}, // exactly room for it
    {{1366, 768}, {632, 720}},                            // a common laptop: fits with its frame
    {{1366, 767}, {631, 719}},                            // one pixel short: both sides shrink
    {{1024, 600}, {484, 552}}, // a small netbook screen: 552 = 600 - 48, 632 * 552 / 720
    {{1280, 720}, {589, 672}}, // at scale 2, 2560 x 1440 is 1280 x 720 logical
    {{500, 2000}, {484, 551}}, // narrow: the width decides
    {{10, 10}, {1, 1}},        // no room at all: still a window
};

class window_fit : public ::testing::TestWithParam<fit_case> {};

TEST_P(window_fit, is_the_largest_of_the_shape_that_fits) {
    const fit_case& c = GetParam();
    const QSize got = fitted_size(client, c.available, frame);
    EXPECT_EQ(got, c.expected) << c.available.width() << "x" << c.available.height();
    if (c.expected != client && c.available.width() > 16 && c.available.height() > 48) {
        // Frame included, it fits; one pixel more on the deciding side would not.
        EXPECT_LE(got.width() + 16, c.available.width());
        EXPECT_LE(got.height() + 48, c.available.height());
        EXPECT_TRUE(got.width() + 16 == c.available.width() ||
                    got.height() + 48 == c.available.height());
    }
}

INSTANTIATE_TEST_SUITE_P(table, window_fit, ::testing::ValuesIn(fit_cases));

TEST(window_fit, allowance_is_the_frame_the_table_assumes) {
    EXPECT_EQ(kintrel::qt::frame_allowance, frame);
}

} // namespace
