#pragma once
// Blowfish block cipher (16 rounds) over 8-byte blocks read as two big-endian 32-bit halves.
// Plain C++ without Qt: the device configuration library compiles it in as well.
#include <cstdint>

class CBlowFish
{
public:
    struct SBlock
    {
        SBlock(std::uint32_t l = 0, std::uint32_t r = 0) : m_uil(l), m_uir(r) {}
        std::uint32_t m_uil;
        std::uint32_t m_uir;
    };

    enum Mode { ECB = 0, CBC = 1, CFB = 2 };

    // Keys longer than 56 bytes are cut to 56; an empty key leaves the initial tables unkeyed.
    CBlowFish(unsigned char *key, unsigned long keyLength, const SBlock &chain = SBlock());

    void ResetChain() { m_oChain = m_oChain0; }

    // length must be a non-zero multiple of 8, else nothing happens. Chained modes start from the
    // constructor's chain block on every call. in and out may be the same buffer.
    void Encrypt(const unsigned char *in, unsigned char *out, unsigned long length, int mode = ECB);
    void Decrypt(const unsigned char *in, unsigned char *out, unsigned long length, int mode = ECB);

    void Encrypt(SBlock &block);
    void Decrypt(SBlock &block);

    static const std::uint32_t scm_auiInitP[18];
    static const std::uint32_t scm_auiInitS[1024];

private:
    std::uint32_t F(std::uint32_t x) const;
    // The CFB key stream block: the chain block encrypted.
    SBlock chainPad();
    // Runs step on each 8-byte block of in, from the constructor's chain, into out.
    template <typename Step>
    void eachBlock(const unsigned char *in, unsigned char *out, unsigned long length, Step step);

    SBlock m_oChain0;
    SBlock m_oChain;
    std::uint32_t m_auiP[18];
    std::uint32_t m_auiS[4][256];
};
