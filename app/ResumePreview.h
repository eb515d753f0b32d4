#pragma once
// The saved live windows reopened at start-up, and the tour started at start-up.
// User-interface thread only.
#include "facade/SavedPreview.h"

class CTarvikMainWidget;

// Reopens the saved live pages in the window and queues their videos for resumption when
// their devices connect. A missing file does nothing; a bad one is logged and ignored as a
// whole. Returns the number of pages the file holds (0 for a missing or bad file).
int parse_resume_preview(const QString &folder, CTarvikMainWidget *window);

// Opens the first live page and starts its tour.
void parse_preview_start_tour(CTarvikMainWidget *window);
