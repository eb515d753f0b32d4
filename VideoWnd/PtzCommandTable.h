#pragma once
// How a command of the PTZ panel goes out to TulmoClient for the live page's window.

struct PtzClientCommand
{
    int command = 0; // TulmoClient's command number
    int param = 0;   // stop flag (1 stop, 0 start), preset, tour, or tour | preset << 8 | stay << 16
};

// False for commands that send nothing: the speed (24), 22, and numbers outside the table.
bool toClientPtzCommand(int panelCommand, int value, PtzClientCommand *out);

// The one parameter of a tour edit (commands 19 to 21).
inline int packTourPoint(int tour, int preset, int stay)
{
    return tour | preset << 8 | stay << 16;
}
