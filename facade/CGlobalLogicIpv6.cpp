// IPv6 address texts in the fixed hexadecimal form that the device's IPv6 settings compare.
#include "CGlobalLogic.h"

#include <QtGlobal>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr size_t kMaxIpv6Text = 39; // eight groups of four digits and seven colons

bool reject(const char *format, const char *text)
{
    std::printf(format, text);
    std::printf("\n");
    std::fflush(stdout);
    return false;
}

int hexValue(char c)
{
    const char *digits = "0123456789abcdef";
    const char *at = c ? std::strchr(digits, std::tolower(static_cast<unsigned char>(c))) : nullptr;
    return at ? int(at - digits) : 0;
}

} // namespace

int CGlobalLogic::ipv6_to_u(const char *abbr, unsigned char *ret_buff)
{
    if (!abbr || !ret_buff)
        qFatal("abbr!=NULL && ret_buff!=NULL");

    const std::string text(abbr);
    const size_t len = text.size();
    if (len < 3 || len > kMaxIpv6Text || (text[0] == ':' && text[1] != ':')
        || (text[len - 1] == ':' && text[len - 2] != ':'))
        return reject("Invalid ipv6 addr[%s]!", abbr);
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':')
            return reject("Invalid ipv6 addr[%s]!", abbr);
    }

    size_t doubleColon = std::string::npos;
    int groupLength = 0;
    int groups = 0;
    for (size_t i = 0; i < len; ++i) {
        if (text[i] == ':' && i + 1 < len && text[i + 1] == ':') {
            if (doubleColon != std::string::npos)
                return reject("Invalid ipv6 addr[%s],:: appears once!", abbr);
            doubleColon = i;
        }
        if (text[i] == ':') {
            groupLength = 0;
            continue;
        }
        if (groupLength == 0)
            ++groups;
        if (++groupLength > 4)
            return reject("Invalid ipv6 addr[%s], every 2Bytes not more than 4 chars!", abbr);
    }
    // Eight groups, or at most seven beside the '::' that stands for the missing ones.
    if ((doubleColon == std::string::npos && groups != 8) || (doubleColon != std::string::npos && groups > 7))
        return reject("Invalid ipv6 addr [%s] format!", abbr);

    std::string expanded = text;
    if (doubleColon != std::string::npos) {
        const std::string before = text.substr(0, doubleColon);
        const std::string after = text.substr(doubleColon + 2);
        const int n = 7 - int(std::count(before.begin(), before.end(), ':'))
                      - int(std::count(after.begin(), after.end(), ':'));
        std::string run;
        for (int i = 0; i < n; ++i)
            run += i ? "0:" : ":";
        if (doubleColon == 0)
            run.insert(0, "0");
        expanded = n > 0 ? before + run + after : before + ":" + after;
    }

    unsigned int g[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    const int read = std::sscanf(expanded.c_str(), "%4x:%4x:%4x:%4x:%4x:%4x:%4x:%4x", &g[0], &g[1], &g[2],
                                 &g[3], &g[4], &g[5], &g[6], &g[7]);
    if (read < 1 || (doubleColon == std::string::npos && read != 8))
        return reject("Invalid ipv6 addr [%s] format!", abbr);

    for (int i = 0; i < 8; ++i) {
        ret_buff[2 * i] = static_cast<unsigned char>((g[i] >> 8) & 0xff);
        ret_buff[2 * i + 1] = static_cast<unsigned char>(g[i] & 0xff);
    }
    return 1;
}

int CGlobalLogic::GetIPv6String(char *out, char *address)
{
    unsigned char bytes[16] = {};
    if (!address || !ipv6_to_u(address, bytes))
        return 0;
    for (int i = 0; i < 16; ++i)
        std::snprintf(out + 2 * i, 3, "%02x", bytes[i]);
    out[32] = '\0';
    return 1;
}

int CGlobalLogic::GetMaxSubnetPrefix(char *a, char *b)
{
    if (!a || !b)
        return 0;
    const size_t common = std::min(std::strlen(a), std::strlen(b));
    for (size_t p = 0; p < common; ++p) {
        const int da = hexValue(a[p]);
        const int db = hexValue(b[p]);
        if (da == db)
            continue;
        int k = 3;
        while (k > 0 && !((da ^ db) & (1 << k)))
            --k;
        return int(4 * p) + (3 - k);
    }
    return int(4 * common);
}
