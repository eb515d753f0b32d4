#pragma once
// Picture size (and frame rate) from an H.264 sequence parameter set or an MPEG-4 video object
// layer header found in the first bytes of a frame.
#include <cstdint>

// 0 when an analysis succeeded, else -1.
int decsps(const uint8_t *data, int length, int *width, int *height, int *third);
int Stream_Analyse(const uint8_t *data, int length, int *width, int *height, int *third);
// data points at the 00 00 01 of the parameter set; 1 on success, -1 otherwise.
int H264_Analyse(const uint8_t *data, int length, int *width, int *height, int *frameRate);
// 0 when a rectangular video object layer was read, else -1.
int Mpeg4_Analyse(const uint8_t *data, int length, int *width, int *height, int *timeResolution);
