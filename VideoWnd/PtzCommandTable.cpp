#include "PtzCommandTable.h"

#include "VideoWndTypes.h"

namespace {

struct Row
{
    int panel;
    int client;
};

// Panel commands 14 to 21 and their TulmoClient numbers; 0 to 13 keep their number.
constexpr Row kPresetAndTourRows[] = {
    {PTZ_GOTO_PRESET, 19},        {PTZ_SET_PRESET, 17},         {PTZ_DELETE_PRESET, 18},
    {PTZ_START_TOUR, 28},         {PTZ_STOP_TOUR, 29},          {PTZ_TOUR_ADD_PRESET, 26},
    {PTZ_TOUR_REMOVE_PRESET, 27}, {PTZ_TOUR_CLEAR, 30},
};

} // namespace

bool toClientPtzCommand(int panelCommand, int value, PtzClientCommand *out)
{
    if (!out)
        return false;
    if (isHeldPtzCommand(panelCommand)) {
        // A release (0) stops the movement, a press starts it.
        *out = {panelCommand, value == 0 ? 1 : 0};
        return true;
    }
    for (const Row &row : kPresetAndTourRows) {
        if (row.panel == panelCommand) {
            *out = {row.client, value};
            return true;
        }
    }
    return false;
}
