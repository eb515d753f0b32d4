#pragma once
// The fourteen platform and server access tabs of the network container: what each page edits
// and how it reports.
#include <QtGlobal>

namespace tarvik::platform {

struct PlatformPageInfo
{
    const char *className;
    const char *tab;            // the container's tab caption (context "CNetworkConfig")
    int ability;                // the ability byte whose bit 0 offers the tab
    int type;
    int size;
    const char *enableHandler;  // the slot the enable box drives
    const char *debug;          // written on every accepted update; null: nothing
    const char *getArea;        // in front of a failed read's notice; null: none
    const char *saveArea;       // in front of a save result's notice; null: none
};

extern const PlatformPageInfo kPlatformPages[14];

// The row of a page class, null for a class that is no platform page.
const PlatformPageInfo *platformPage(const char *className);

} // namespace tarvik::platform
