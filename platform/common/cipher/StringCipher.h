#pragma once
// Blowfish for short zero-terminated texts (stored passwords), written as upper-case hex.
// One 8-byte key per installation: the program sets it from its global settings at load time;
// until then the default key is in force. Plain C++ without Qt.
#include <cstddef>

constexpr int kStringCipherKeyLength = 8;
// Longest plain text EncryptStringEX takes: the longest DecryptStringEX can give back.
constexpr std::size_t kStringCipherMaxText = 95;
// Longest hex text DecryptStringEX takes (12 blocks).
constexpr std::size_t kStringCipherMaxHex = 192;

const unsigned char *DefaultStringCipherKey();
void SetStringCipherKey(const unsigned char key[kStringCipherKeyLength]);
void GetStringCipherKey(unsigned char key[kStringCipherKeyLength]);

// Writes 2 x length hex characters (no terminator); returns 1.
int SC_TO_DC(const char *bytes, char *text, int length);
// Reads upper-case hex (even length, "0"-"9", "A"-"F") into bytes; false on anything else.
bool DC_TO_SC(const char *text, char *bytes);

// hex needs room for 2 x (length rounded down to 8, plus 8) + 1 characters (at most 193).
// Refuses texts longer than kStringCipherMaxText.
bool EncryptStringEX(const char *text, char *hex);
// text needs room for kStringCipherMaxText + 1 characters; left untouched on refusal.
bool DecryptStringEX(const char *hex, char *text);
