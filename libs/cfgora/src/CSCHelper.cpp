// The Blowfish text helpers and the security codes made with them.
#include "CfgoraHelpers.h"

#include <cstring>
#include <vector>

#include "SecurityCodeKeys.h"
#include "platform/common/cipher/CBlowFish.h"
#include "platform/common/cipher/StringCipher.h"

namespace {

CBlowFish cipherFor(bool accountKey)
{
    SecurityCodeKeys &keys = CurrentSecurityCodeKeys();
    return CBlowFish(accountKey ? keys.account : keys.password, CFGORA_SECURITY_KEY_SIZE, CBlowFish::SBlock(0, 0));
}

// Codes hold texts of at most 15 characters: two blocks.
constexpr size_t kCodeTextMax = 15;
constexpr size_t kCodePartHex = 16;

} // namespace

bool EncryptString(const std::string &text, std::string &out, bool accountKey)
{
    const size_t length = std::strlen(text.c_str());
    const size_t padded = length / 8 * 8 + 8;
    std::vector<unsigned char> plain(padded + 1, 0);
    std::memcpy(plain.data(), text.c_str(), length);
    std::vector<unsigned char> cipher(padded, 0);
    cipherFor(accountKey).Encrypt(plain.data(), cipher.data(), padded, CBlowFish::ECB);
    std::string hex(2 * padded, '\0');
    SC_TO_DC(reinterpret_cast<const char *>(cipher.data()), &hex[0], static_cast<int>(padded));
    out += hex;
    return true;
}

bool DecryptString(const std::string &hex, std::string &out, bool accountKey)
{
    // A zero inside the text is a character outside the hex digits.
    if (std::strlen(hex.c_str()) != hex.size() || hex.size() % 2 != 0)
        return false;
    const size_t length = hex.size() / 2;
    std::vector<char> cipher(length + 1, 0);
    if (!DC_TO_SC(hex.c_str(), cipher.data()) || length % 8 != 0)
        return false;
    std::vector<unsigned char> plain(length + 1, 0);
    if (length > 0)
        cipherFor(accountKey).Decrypt(reinterpret_cast<const unsigned char *>(cipher.data()), plain.data(), length,
                                      CBlowFish::ECB);
    out.assign(reinterpret_cast<const char *>(plain.data()));
    return true;
}

bool BlowfishEncrypt(const char *text, char *out, bool accountKey)
{
    if (!text || !out)
        return false;
    std::string hex;
    if (!EncryptString(text, hex, accountKey))
        return false;
    std::memcpy(out, hex.c_str(), hex.size() + 1);
    return true;
}

bool BlowfishDecrypt(const char *hex, char *out, bool accountKey)
{
    if (!hex || !out)
        return false;
    std::string text;
    if (!DecryptString(hex, text, accountKey))
        return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

CSCHelper::CSCHelper() = default;

CSCHelper::~CSCHelper() = default;

std::string CSCHelper::MakeSecurityCode(const char *account, const char *password)
{
    const char *user = account ? account : "";
    const char *secret = password ? password : "";
    if (std::strlen(user) > kCodeTextMax || std::strlen(secret) > kCodeTextMax)
        return std::string();
    std::string code;
    EncryptString(user, code, true);
    EncryptString(secret, code, false);
    return code;
}

bool CSCHelper::GetAccountFromCode(const char *code, std::string &account, std::string &password)
{
    if (!code || std::strlen(code) <= kCodePartHex)
        return false;
    const std::string text(code);
    DecryptString(text.substr(0, kCodePartHex), account, true);
    DecryptString(text.substr(kCodePartHex, kCodePartHex), password, false);
    return true;
}

bool CSCHelper::Encrypt(const char *text, char *out)
{
    return BlowfishEncrypt(text, out, true);
}

bool CSCHelper::Decrypt(const char *hex, char *out)
{
    return BlowfishDecrypt(hex, out, true);
}
