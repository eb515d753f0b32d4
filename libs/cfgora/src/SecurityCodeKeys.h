#pragma once
// The two Blowfish keys of the security-code helpers, read at the first use.
#include <string>

#include "CfgoraHelpers.h"

struct SecurityCodeKeys {
    unsigned char account[CFGORA_SECURITY_KEY_SIZE];
    unsigned char password[CFGORA_SECURITY_KEY_SIZE];
};

// The keys in force: the built-in pair, replaced by valid values of the application folder's
// config.ini, until Cfgora_SetSecurityCodeKeys sets both.
SecurityCodeKeys &CurrentSecurityCodeKeys();

