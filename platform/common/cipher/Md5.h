#pragma once
// MD5 message digest (RFC 1321) and the system's 8-character password digest.
// Plain C++ without Qt: the device configuration library compiles it in as well.
#include <cstdint>

struct MD5_CTX
{
    std::uint32_t state[4];
    std::uint32_t count[2]; // number of bits, low word first
    unsigned char buffer[64];
};

void MD5Init(MD5_CTX *context);
void MD5Update(MD5_CTX *context, unsigned char *data, unsigned int length);
// Clears the context afterwards.
void MD5Final(unsigned char digest[16], MD5_CTX *context);

void md5_calc(unsigned char *digest, unsigned char *data, unsigned int length);

// Writes 8 characters from "0"-"9", "A"-"Z", "a"-"z" into out, without a terminator.
void MD5Encrypt(signed char *out, unsigned char *text);
