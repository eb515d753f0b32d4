#pragma once
// The detection areas built on one pattern (human, blur, face, face motion, plate, blind, and
// video loss, which has the same shape): a head of flags and counts, the device record behind it
// (human detection: one per channel), one get and one save driven by a row of the table.
#include <cstddef>

#include "CConfigBase.h"

enum class CfgoraDetection { Human, Blur, Face, FaceMotion, Plate, Blind, VideoLoss, Count };

// Flags and counts the caller's editor needs beside the device record.
void FillDetectionHead(CConfigBase &area, tagTulmo_DetectionHead *head);

int GetDetectionRecord(CConfigBase &area, CfgoraDetection kind, void *record, int channel);
int SaveDetectionRecord(CConfigBase &area, CfgoraDetection kind, void *record, int channel);
