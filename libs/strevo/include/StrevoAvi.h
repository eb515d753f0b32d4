#pragma once
// AVI writer of libStrevo: parsed frames (H264_FRAME_INFO, StrevoParser.h) in, an AVI file out.
// Video goes into "00dc" chunks (I-frames behind 00 00 00 FD and their packed date), G.711 and
// 16-bit PCM sound into "01wb" chunks as 16-bit PCM; the header is written at the end.
#include "StrevoExport.h"
#include "StrevoParser.h"

// A writer for a new file at path, or null when the file cannot be created.
STREVO_EXPORT void *aviConv_init(const char *path);
// frame and length are the record's frameStart and frameLength: 0 when taken, -1 when refused
// (null writer or record, no bytes, a length of 16 or less, nothing before the first I-frame).
STREVO_EXPORT int aviConv_addFrame(void *writer, unsigned char *frame, unsigned long length, H264_FRAME_INFO *info);
// Completes the file: 0; -1 for a null writer or when no I-frame was written. Always releases it.
STREVO_EXPORT int aviConv_free(void *writer);
