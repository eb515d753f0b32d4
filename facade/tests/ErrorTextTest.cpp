// The texts pages show for TulmoClient results.
#include <gtest/gtest.h>

#include "facade/CGlobalLogic.h"

namespace {

struct TextCase
{
    int result;
    const char *text;
};

TEST(ErrorTextTest, ParseErrorKnowsExactlyTheTableValues)
{
    const TextCase cases[] = {
        {1, "Success"},
        {0, "Unknow Error"},
        {-1, "Invalid Param"},
        {-2, "Device Not Exist"},
        {-3, "Offline"},
        {-4, "Timeout"},
        {-5, "Connect Server Error!"},
        {-6, "Group Not Exist"},
        {-7, "Invalid Password"},
        {-8, "User Not Exist"},
        {-12, "Device Name Is Exist"},
        {-13, "Device IP Is Exist"},
        {-14, "Group Is Exist"},
        {-15, "No power"},
        {-25, "Function is not supported"},
        {-27, "User is Locked"},
        {-28, "In BlackList"},
        {-41, "Function is not supported"},
        // The link's own refusals of a login.
        {-50, "Device identity changed, not trusted"},
        {-51, "Login not confirmed by the device"},
        {-52, "Device protocol error"},
        {-53, "A different key answers for this UUID"},
        {-100, "Success,Take effect affter reboot device"},
        // Everything else, positive or negative, is unknown.
        {2, "Unknow Error"},
        {-9, "Unknow Error"},
        {-26, "Unknow Error"},
        {-101, "Unknow Error"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(CGlobalLogic::parseError(c.result).toStdString(), c.text) << "result " << c.result;
}

TEST(ErrorTextTest, UpgradeErrorKnowsExactlyTheTableValues)
{
    const TextCase cases[] = {
        {1, "Success"},
        {0, "Unkown error"},
        {-1, "Device is not connected"},
        {-2, "Device is not existing"},
        {-15, "No power"},
        {-10008, "Open file error"},
        {-11804, "No enough Memory"},
        {-11805, "Invalid Format"},
        {-11806, "Update part fail"},
        {-11807, "Invalid hardware"},
        {-11808, "Invalid vendor"},
        {-11809, "Invalid compalible"},
        {-11810, "Invalid version"},
        {-11811, "Invalid wifi drive"},
        {-3, "Unkown error"},
        {-11812, "Unkown error"},
        {2, "Unkown error"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(CGlobalLogic::getUpgradeError(c.result).toStdString(), c.text) << "result " << c.result;
}

} // namespace
