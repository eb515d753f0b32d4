// Prints the security code of an account and a password as a fresh process makes it, and whether
// it reads back: "CfgoraKeyProbe ACCOUNT PASSWORD [ACCOUNT-KEY-HEX PASSWORD-KEY-HEX]", the keys
// given set through the override before the first helper call.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CfgoraHelpers.h"

namespace {

bool parseKey(const char *hex, unsigned char key[8])
{
    std::string text(hex);
    if (text.size() != 16)
        return false;
    for (int i = 0; i < 8; ++i)
        key[i] = static_cast<unsigned char>(std::strtoul(text.substr(2 * i, 2).c_str(), nullptr, 16));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 5)
        return 2;
    if (argc == 5) {
        unsigned char account[8], password[8];
        if (!parseKey(argv[3], account) || !parseKey(argv[4], password))
            return 2;
        Cfgora_SetSecurityCodeKeys(account, password);
    }
    CSCHelper helper;
    const std::string code = helper.MakeSecurityCode(argv[1], argv[2]);
    std::string account, password;
    const bool back = helper.GetAccountFromCode(code.c_str(), account, password) && account == argv[1]
        && password == argv[2];
    std::printf("%s %s\n", code.c_str(), back ? "reads-back" : "lost");
    return 0;
}
