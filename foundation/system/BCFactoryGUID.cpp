#include "foundation/system/BCFactoryGUID.h"

#include <openssl/rand.h>

#include <cstdint>
#include <cstdio>

namespace korvale {

std::string TBCFactoryGUID::CreerGUID() {
    uint8_t o[16];
    if (RAND_bytes(o, sizeof o) != 1) return {};
    o[6] = static_cast<uint8_t>((o[6] & 0x0F) | 0x40);  // version 4
    o[8] = static_cast<uint8_t>((o[8] & 0x3F) | 0x80);  // variant 1
    char texte[40];
    std::snprintf(texte, sizeof texte,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", o[0],
                  o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10], o[11], o[12], o[13],
                  o[14], o[15]);
    return texte;
}

}  // namespace korvale
