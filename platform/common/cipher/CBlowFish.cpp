#include "CBlowFish.h"

#include <cstring>

namespace {

CBlowFish::SBlock loadBlock(const unsigned char *p)
{
    return CBlowFish::SBlock(
        (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3],
        (std::uint32_t(p[4]) << 24) | (std::uint32_t(p[5]) << 16) | (std::uint32_t(p[6]) << 8) | p[7]);
}

void storeBlock(const CBlowFish::SBlock &b, unsigned char *p)
{
    p[0] = static_cast<unsigned char>(b.m_uil >> 24);
    p[1] = static_cast<unsigned char>(b.m_uil >> 16);
    p[2] = static_cast<unsigned char>(b.m_uil >> 8);
    p[3] = static_cast<unsigned char>(b.m_uil);
    p[4] = static_cast<unsigned char>(b.m_uir >> 24);
    p[5] = static_cast<unsigned char>(b.m_uir >> 16);
    p[6] = static_cast<unsigned char>(b.m_uir >> 8);
    p[7] = static_cast<unsigned char>(b.m_uir);
}

bool usableLength(unsigned long length) { return length != 0 && length % 8 == 0; }

void xorInto(CBlowFish::SBlock &block, const CBlowFish::SBlock &with)
{
    block.m_uil ^= with.m_uil;
    block.m_uir ^= with.m_uir;
}

} // namespace

CBlowFish::CBlowFish(unsigned char *key, unsigned long keyLength, const SBlock &chain)
    : m_oChain0(chain), m_oChain(chain)
{
    std::memcpy(m_auiP, scm_auiInitP, sizeof m_auiP);
    std::memcpy(m_auiS, scm_auiInitS, sizeof m_auiS);
    if (keyLength > 56)
        keyLength = 56;
    if (key && keyLength > 0) {
        unsigned long j = 0;
        for (std::uint32_t &p : m_auiP) {
            std::uint32_t word = 0;
            for (int k = 0; k < 4; ++k) {
                word = (word << 8) | key[j];
                j = (j + 1) % keyLength;
            }
            p ^= word;
        }
    }
    // The P array, then each S box, takes the running encryption of one block, two words at a time.
    SBlock block;
    const auto refill = [&](std::uint32_t *words, int count) {
        for (int i = 0; i < count; i += 2) {
            Encrypt(block);
            words[i] = block.m_uil;
            words[i + 1] = block.m_uir;
        }
    };
    refill(m_auiP, 18);
    for (auto &box : m_auiS)
        refill(box, 256);
}

std::uint32_t CBlowFish::F(std::uint32_t x) const
{
    return ((m_auiS[0][x >> 24] + m_auiS[1][(x >> 16) & 0xFF]) ^ m_auiS[2][(x >> 8) & 0xFF])
        + m_auiS[3][x & 0xFF];
}

void CBlowFish::Encrypt(SBlock &block)
{
    std::uint32_t l = block.m_uil;
    std::uint32_t r = block.m_uir;
    for (int i = 0; i < 16; i += 2) {
        l ^= m_auiP[i];
        r ^= F(l);
        r ^= m_auiP[i + 1];
        l ^= F(r);
    }
    block.m_uil = r ^ m_auiP[17];
    block.m_uir = l ^ m_auiP[16];
}

void CBlowFish::Decrypt(SBlock &block)
{
    std::uint32_t l = block.m_uil;
    std::uint32_t r = block.m_uir;
    for (int i = 17; i > 1; i -= 2) {
        l ^= m_auiP[i];
        r ^= F(l);
        r ^= m_auiP[i - 1];
        l ^= F(r);
    }
    block.m_uil = r ^ m_auiP[0];
    block.m_uir = l ^ m_auiP[1];
}

CBlowFish::SBlock CBlowFish::chainPad()
{
    SBlock pad = m_oChain;
    Encrypt(pad);
    return pad;
}

template <typename Step>
void CBlowFish::eachBlock(const unsigned char *in, unsigned char *out, unsigned long length, Step step)
{
    if (!usableLength(length))
        return;
    ResetChain();
    for (unsigned long off = 0; off < length; off += 8) {
        SBlock block = loadBlock(in + off);
        step(block);
        storeBlock(block, out + off);
    }
}

void CBlowFish::Encrypt(const unsigned char *in, unsigned char *out, unsigned long length, int mode)
{
    eachBlock(in, out, length, [&](SBlock &block) {
        switch (mode) {
        case CBC:
            xorInto(block, m_oChain);
            Encrypt(block);
            m_oChain = block;
            break;
        case CFB:
            xorInto(block, chainPad());
            m_oChain = block;
            break;
        default:
            Encrypt(block);
            break;
        }
    });
}

void CBlowFish::Decrypt(const unsigned char *in, unsigned char *out, unsigned long length, int mode)
{
    eachBlock(in, out, length, [&](SBlock &block) {
        const SBlock cipher = block;
        switch (mode) {
        case CBC:
            Decrypt(block);
            xorInto(block, m_oChain);
            m_oChain = cipher;
            break;
        case CFB:
            xorInto(block, chainPad());
            m_oChain = cipher;
            break;
        default:
            Decrypt(block);
            break;
        }
    });
}
