// The four bit-rate tables: their telling rows and the rows a table has no value for.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

#include "StreamCodeValues.h"

TEST(StreamCodeValuesTest, TellingRows)
{
    struct Row
    {
        const char *table;
        // Points to whole rows of StreamCodeQualities numbers, so values[resolution] is one row
        // and each of the four tables fits the same field.
        const int (*values)[StreamCodeQualities];
        int resolution;
        std::vector<int> kbits;
    };
    // In these rows the H265 numbers are 65 percent of the plain ones, rounded down: 512 gives 332
    // and 8192 gives 5324. The low bit-rate D1 row is 75 percent of the plain one: 512 gives 384.
    const Row rows[] = {
        {"STREAM_CODE_VALUE D1", STREAM_CODE_VALUE, 0, {512, 768, 1024, 1536, 2048, 2560}},
        {"STREAM_CODE_VALUE 1080P", STREAM_CODE_VALUE, 14, {1024, 2048, 3072, 4096, 6144, 8192}},
        {"STREAM_CODE_VALUE 4K", STREAM_CODE_VALUE, 24, {2048, 4096, 6144, 8192, 11264, 13312}},
        {"H265_STREAM_CODE_VALUE D1", H265_STREAM_CODE_VALUE, 0, {332, 499, 665, 998, 1331, 1664}},
        {"H265_STREAM_CODE_VALUE 1080P", H265_STREAM_CODE_VALUE, 14, {665, 1331, 1996, 2662, 3993, 5324}},
        {"LOWBITRATE_STREAM_CODE_VALUE D1", LOWBITRATE_STREAM_CODE_VALUE, 0, {384, 576, 768, 1152, 1536, 1920}},
        {"FISHEYE_STREAM_CODE_VALUE 720P", FISHEYE_STREAM_CODE_VALUE, 11, {1536, 2048, 2560, 3072, 4096, 6096}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.table);
        // Comparing whole vectors prints both rows on a failure, and also fails when an expected
        // row has the wrong number of values.
        EXPECT_EQ(std::vector<int>(row.values[row.resolution], row.values[row.resolution] + StreamCodeQualities), row.kbits);
    }
}

TEST(StreamCodeValuesTest, RowsWithoutValuesAreZeroAndTheOthersRise)
{
    struct Table
    {
        const char *name;
        const int (*values)[StreamCodeQualities];
        std::vector<int> empty;
    };
    std::vector<int> lowEmpty, fisheyeEmpty;
    // Both ends belong to the range, which makes 13 rows.
    for (int r = 19; r <= 31; ++r)
        lowEmpty.push_back(r);
    // Rows 25 and 26 are left out on purpose of this list: they count as filled and are held to
    // the rising rule.
    for (int r : {21, 22, 23, 24, 27, 28, 29, 30, 31})
        fisheyeEmpty.push_back(r);
    const Table tables[] = {
        {"STREAM_CODE_VALUE", STREAM_CODE_VALUE, {}},
        {"H265_STREAM_CODE_VALUE", H265_STREAM_CODE_VALUE, {}},
        {"LOWBITRATE_STREAM_CODE_VALUE", LOWBITRATE_STREAM_CODE_VALUE, lowEmpty},
        {"FISHEYE_STREAM_CODE_VALUE", FISHEYE_STREAM_CODE_VALUE, fisheyeEmpty},
    };
    for (const Table &t : tables) {
        for (int r = 0; r < StreamCodeResolutions; ++r) {
            SCOPED_TRACE(std::string(t.name) + " row " + std::to_string(r));
            const bool empty = std::find(t.empty.begin(), t.empty.end(), r) != t.empty.end();
            for (int q = 0; q < StreamCodeQualities; ++q) {
                // An empty row must be 0 at every quality. In the others each value must be
                // strictly greater than the one before, so equal neighbours fail, and so does a
                // row of zeros that is not listed as empty.
                if (empty)
                    EXPECT_EQ(t.values[r][q], 0);
                else if (q > 0)
                    EXPECT_GT(t.values[r][q], t.values[r][q - 1]) << "a better quality needs more";
            }
        }
    }
}
