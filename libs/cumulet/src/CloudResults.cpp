#include "CloudResults.h"

namespace cumulet {

const ServerResult kServerResults[] = {
    {1, 1},      {-1, -21},  {-9, -21},  {-2, -22},  {-3, -23},
    {-5, -25},   {-7, -27},  {-8, -28},  {-10, -29}, {-101, -31},
};
const int kServerResultCount = sizeof(kServerResults) / sizeof(kServerResults[0]);

const int32_t kAcceptedReplyCodes[] = {5051, 5061, 5071, 5091, 5101, 5121, 5131, 5141, 5151};
const int kAcceptedReplyCodeCount = sizeof(kAcceptedReplyCodes) / sizeof(kAcceptedReplyCodes[0]);

int mapServerResult(int32_t result)
{
    for (int i = 0; i < kServerResultCount; ++i)
        if (kServerResults[i].result == result)
            return kServerResults[i].code;
    return kUnknownServerResult;
}

bool isAcceptedReplyCode(int32_t msgCode)
{
    for (int i = 0; i < kAcceptedReplyCodeCount; ++i)
        if (kAcceptedReplyCodes[i] == msgCode)
            return true;
    return false;
}

} // namespace cumulet
