#include "SecurityCodeKeys.h"

#include <ini.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The same on every installation, so a code made on one reads back on another.
const SecurityCodeKeys kBuiltInKeys = {
    {0x3A, 0x91, 0x5C, 0x07, 0xE2, 0x4B, 0xD8, 0x16},
    {0x7F, 0x23, 0xA6, 0x58, 0x0D, 0xC4, 0x91, 0xBE},
};

const char kSection[] = "Cfgora";
const char kAccountKey[] = "AccountKey";
const char kPasswordKey[] = "PasswordKey";

bool parseKey(const char *text, unsigned char key[CFGORA_SECURITY_KEY_SIZE])
{
    if (std::strlen(text) != 2 * CFGORA_SECURITY_KEY_SIZE)
        return false;
    unsigned char parsed[CFGORA_SECURITY_KEY_SIZE];
    for (int i = 0; i < CFGORA_SECURITY_KEY_SIZE; ++i) {
        const char pair[3] = {text[2 * i], text[2 * i + 1], '\0'};
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) || !std::isxdigit(static_cast<unsigned char>(pair[1])))
            return false;
        parsed[i] = static_cast<unsigned char>(std::strtoul(pair, nullptr, 16));
    }
    std::memcpy(key, parsed, sizeof(parsed));
    return true;
}

int onValue(void *user, const char *section, const char *name, const char *value)
{
    auto *keys = static_cast<SecurityCodeKeys *>(user);
    if (std::strcmp(section, kSection) != 0)
        return 1;
    unsigned char *key = std::strcmp(name, kAccountKey) == 0 ? keys->account
        : std::strcmp(name, kPasswordKey) == 0               ? keys->password
                                                             : nullptr;
    if (key && !parseKey(value, key))
        std::fprintf(stderr, "config.ini: %s/%s must be %d hexadecimal digits; the built-in key stays in force\n",
                     kSection, name, 2 * CFGORA_SECURITY_KEY_SIZE);
    return 1;
}

// The application folder: TARVIK_APP_DIR when set, else the executable's folder.
std::string appFolder()
{
    const char *over = std::getenv("TARVIK_APP_DIR");
    if (over && *over)
        return over;
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0)
        return std::string();
    const std::string exe(path, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// A missing file or value leaves the built-in key; a malformed value is reported and left too.
SecurityCodeKeys loadKeys()
{
    SecurityCodeKeys keys = kBuiltInKeys;
    const std::string folder = appFolder();
    if (!folder.empty())
        ini_parse((folder + "/config.ini").c_str(), onValue, &keys);
    return keys;
}

} // namespace

SecurityCodeKeys &CurrentSecurityCodeKeys()
{
    static SecurityCodeKeys keys = loadKeys();
    return keys;
}

void Cfgora_SetSecurityCodeKeys(const unsigned char accountKey[CFGORA_SECURITY_KEY_SIZE],
                                const unsigned char passwordKey[CFGORA_SECURITY_KEY_SIZE])
{
    SecurityCodeKeys &keys = CurrentSecurityCodeKeys();
    if (accountKey)
        std::memcpy(keys.account, accountKey, CFGORA_SECURITY_KEY_SIZE);
    if (passwordKey)
        std::memcpy(keys.password, passwordKey, CFGORA_SECURITY_KEY_SIZE);
}
