#pragma once
// New GUIDs in their 38-character text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
// (random, version 4); empty when no random bytes can be had. Thread-safe.
#include <string>

namespace korvale {

class TBCFactoryGUID {
public:
    TBCFactoryGUID() = delete;
    static std::string CreerGUID();
};

}  // namespace korvale
