#pragma once
// The text helpers libCfgora exports beside its configuration functions: Blowfish text under the
// account key or the password key, security codes made of both, Base64, and the reversible
// scramble of the passwords in a device's local account list.
//
// The two keys are a setting of the installation: a built-in pair, the same everywhere, unless
// the global config.ini of the application folder names others ("Cfgora/AccountKey" and
// "Cfgora/PasswordKey", 16 hexadecimal digits each, read at the first helper call), or the
// caller sets both with Cfgora_SetSecurityCodeKeys.
#include <string>

#include "CfgoraExport.h"

enum { CFGORA_SECURITY_KEY_SIZE = 8 };

// Both keys for the rest of the process; a null key leaves that one as it is.
CFGORA_API void Cfgora_SetSecurityCodeKeys(const unsigned char accountKey[CFGORA_SECURITY_KEY_SIZE],
                                           const unsigned char passwordKey[CFGORA_SECURITY_KEY_SIZE]);

// The text up to its first zero, zero-padded to the next multiple of 8 above its length,
// enciphered (ECB) with the account key (true) or the password key (false), appended to out as
// upper-case hex. Always true.
CFGORA_API bool EncryptString(const std::string &text, std::string &out, bool accountKey);
// Upper-case hex of whole 8-byte blocks, deciphered up to the first zero byte, replaces out.
// False, with out untouched, for any other character, an odd length or a partial block.
CFGORA_API bool DecryptString(const std::string &hex, std::string &out, bool accountKey);
// As above into a caller's buffer, with its terminator; the buffer is untouched on false.
// Encryption needs 2 x (length rounded down to 8, plus 8) + 1 characters.
CFGORA_API bool BlowfishEncrypt(const char *text, char *out, bool accountKey);
CFGORA_API bool BlowfishDecrypt(const char *hex, char *out, bool accountKey);

class CFGORA_API CSCHelper
{
public:
    CSCHelper();
    ~CSCHelper();

    // The account under the account key followed by the password under the password key: 32, 48
    // or 64 characters. Null counts as empty; a text over 15 characters gives an empty code.
    std::string MakeSecurityCode(const char *account, const char *password);
    // False for a null code or one of 16 characters or fewer. A part that does not decipher
    // leaves its output as it was; texts of up to 7 characters read back whole.
    bool GetAccountFromCode(const char *code, std::string &account, std::string &password);
    // BlowfishEncrypt and BlowfishDecrypt under the account key.
    bool Encrypt(const char *text, char *out);
    bool Decrypt(const char *hex, char *out);
};

// RFC 4648 Base64 with "=" padding, in a zero-terminated malloc buffer the caller frees; null
// when memory runs out. Decoding takes canonical text only (whole groups of four, padding at the
// end, unused bits zero) and gives null for anything else; its buffer has room for one byte
// more than the data, zero.
CFGORA_API char *base64_encode(const unsigned char *data, int length);
CFGORA_API unsigned char *base64_decode(const char *text, int length);

// The local account list's form of a password: the positions i and j as "%02d%02d", then the
// password's Base64 text with its characters at i and j exchanged. Null for an empty password.
// The caller frees the result.
CFGORA_API char *encodePassword(char *password);
// The clear password of such a text, in a buffer the caller frees; null for a text that is not
// one.
CFGORA_API char *decodePassword(char *text);
