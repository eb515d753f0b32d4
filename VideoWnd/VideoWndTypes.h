#pragma once
#include <QMetaType>
// Numbers shared by the video window grid, its cells and the panels they open.

// The kind of a grid; it selects the cell class the grid creates.
enum _WND_TYPE {
    WND_TYPE_REALPLAY = 0,
    WND_TYPE_UNUSED = 1,
    WND_TYPE_PLAYBACK = 2,
    WND_TYPE_DECODER = 3,
    WND_TYPE_MAP = 4,
    WND_TYPE_MONITOR = 5,
    WND_TYPE_TOUR = 6,
};

// A button of a video cell.
enum Btn_Type_EX {
    BTN_CLOSE = 0,
    BTN_RECORD = 1,
    BTN_CAPTURE = 2,
    BTN_AUDIO = 3,
    BTN_OPEN = 4,
    BTN_PLAY = 5,
    BTN_FAST = 6,
    BTN_SLOW = 7,
    BTN_CONFIG = 8,
};

// A message to a video cell.
enum WndMessage_type {
    WND_MSG_PROGRESS = 0,
    WND_MSG_SPEED = 1,
    WND_MSG_UNUSED = 2,
    WND_MSG_TITLE = 3,
    WND_MSG_TEXT = 4,
};

// Commands of the PTZ panel and the point tour dialog.
enum PtzPanelCommand {
    PTZ_UP = 0,
    PTZ_DOWN = 1,
    PTZ_LEFT = 2,
    PTZ_RIGHT = 3,
    PTZ_UP_LEFT = 4,
    PTZ_DOWN_LEFT = 5,
    PTZ_UP_RIGHT = 6,
    PTZ_DOWN_RIGHT = 7,
    PTZ_ZOOM_REDUCE = 8,
    PTZ_ZOOM_ADD = 9,
    PTZ_FOCUS_REDUCE = 10,
    PTZ_FOCUS_ADD = 11,
    PTZ_IRIS_ADD = 12,
    PTZ_IRIS_REDUCE = 13,
    PTZ_GOTO_PRESET = 14,
    PTZ_SET_PRESET = 15,
    PTZ_DELETE_PRESET = 16,
    PTZ_START_TOUR = 17,
    PTZ_STOP_TOUR = 18,
    PTZ_TOUR_ADD_PRESET = 19,
    PTZ_TOUR_REMOVE_PRESET = 20,
    PTZ_TOUR_CLEAR = 21,
    PTZ_SET_SPEED = 24,
};

// Direction and lens commands run while their button is held.
inline bool isHeldPtzCommand(int command)
{
    return command >= PTZ_UP && command <= PTZ_IRIS_REDUCE;
}

Q_DECLARE_METATYPE(_WND_TYPE)
Q_DECLARE_METATYPE(Btn_Type_EX)
Q_DECLARE_METATYPE(WndMessage_type)
