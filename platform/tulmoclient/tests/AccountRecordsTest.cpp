// The account records' layout (its asserts live in the header) against the type table: what a
// page hands over is what the frame and the device expect of each type.
#include <gtest/gtest.h>

#include "ConfigTypes.h"
#include "DeviceAccountRecords.h"

TEST(AccountRecordsTest, TheTypeTableHandsOverEachRecordAtItsSize)
{
    struct Row
    {
        int type;
        size_t size;
    };
    const Row rows[] = {
        {54, sizeof(_USER_MANAGE_INFO)}, {55, sizeof(_USER_INFO)},        {56, sizeof(_USER_GROUP_INFO)},
        // A change of a user is handed over with the length of a user entry.
        {57, sizeof(_USER_INFO)},        {58, sizeof(_CONF_MODIFYGROUP)}, {59, sizeof(_CONF_MODIFY_PSW)},
        {60, sizeof(_USER_INFO)},        {61, sizeof(_USER_GROUP_INFO)},  {62, sizeof(_USER_MANAGE_INFO)},
        {75, sizeof(SAFE_QUESTION_INFO)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        const Tulmo_ConfigType *entry = Tulmo_FindConfigType(row.type);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(size_t(entry->size), row.size);
    }
    EXPECT_GT(sizeof(_CONF_MODIFYUSER), sizeof(_USER_INFO)) << "the caller's buffer holds the whole change";
}
