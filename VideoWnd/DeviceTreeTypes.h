#pragma once
// Numbers shared by the device trees, their views and the panels that hold them.

// Purpose of a device tree: selects its model and which interactions are live.
enum DeviceTreeType {
    DeviceTreeLive = 0,
    DeviceTreePlaybackSearch = 1,
    DeviceTreeLocalRecordSearch = 2,
    DeviceTreeTourProject = 7,
    DeviceTreeDeviceConfig = 8,
    DeviceTreeRecordPlan = 9,
};

// Origin of a tree command, the last argument of realPlay.
enum Triggered_Source {
    Triggered_DoubleClick = 0,
    Triggered_Menu = 1,
};

// One checked channel.
struct SELECT_CHANNEL
{
    long device;
    int channel; // from 0; 0 for an IP camera
};
