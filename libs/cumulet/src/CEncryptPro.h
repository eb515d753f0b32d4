// The keyless handshake transform: the library puts the server's challenge through it, the
// server puts its own copy through it and compares.
#pragma once

#include "CloudRecords.h"

#include <cstdint>

// Level base of an operation: the remainder modulo 5 of every level drawn for it.
enum Encrypt_Level : int16_t {
    ENCRYPT_LEVEL_0 = 0,
    ENCRYPT_LEVEL_1 = 1,
    ENCRYPT_LEVEL_2 = 2,
    ENCRYPT_LEVEL_3 = 3,
    ENCRYPT_LEVEL_4 = 4,
};

class CEncryptPro
{
public:
    CEncryptPro() {}
    ~CEncryptPro() {}

    // Copies the first 28 reply bytes into the packet, then transforms it.
    static int Decode(const char *reply, ENCRYPT_PACKET *packet);
    static int Decode(ENCRYPT_PACKET *packet);
    static int16_t GenerateRandomLevel(Encrypt_Level base);
    // The server's check; transforms the issued packet in place.
    static bool Compare(const ENCRYPT_PACKET *received, ENCRYPT_PACKET *issued);
};

int Decode_Level_1(ENCRYPT_PACKET *packet);
int Decode_Level_2(ENCRYPT_PACKET *packet);
int Decode_Level_3(ENCRYPT_PACKET *packet);
int Decode_Level_4(ENCRYPT_PACKET *packet);
int Decode_Level_5(ENCRYPT_PACKET *packet);

void Level_1_Decode_Data1(char *bytes, int length);
void Level_1_Decode_Data2(char *bytes, int length);
void Level_1_Decode_Data3(char *bytes, int length);
void Level_2_Decode_Data1(char *bytes, int length);
void Level_2_Decode_Data2(char *bytes, int length);
void Level_2_Decode_Data3(char *bytes, int length);

void Level_3_Decode_Data1(int32_t &value);
void Level_3_Decode_Data2(int32_t &value);
void Level_3_Decode_Data3(int32_t &value);
void Level_4_Decode_Data1(int32_t &value);
void Level_4_Decode_Data2(int32_t &value);
void Level_4_Decode_Data3(int32_t &value);

void Level_5_Decode_Data1(int32_t &value, char *bytes, int length);
void Level_5_Decode_Data2(int32_t &value, char *bytes, int length);
void Level_5_Decode_Data3(int32_t &value, char *bytes, int length);
