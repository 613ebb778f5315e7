/*
 * Turns the argument text of DF_ENUM_NAMES into separate names, dropping all white space: "Idle,
 * Run" gives "Idle" and "Run".
 */
#include "platform/core/EnumNames.h"

#include <cctype>

namespace df {

std::vector<std::string> SplitEnumNames(const char* list) {
    std::vector<std::string> out;
    std::string current;
    for (const char* p = list;; ++p) {
        // The terminator closes a name as a comma does, so the last one is kept.
        if (*p == ',' || *p == '\0') {
            out.push_back(current);
            current.clear();
            if (*p == '\0') {
                break;
            }
        } else if (!std::isspace(static_cast<unsigned char>(*p))) {
            current += *p;
        }
    }
    return out;
}

}  // namespace df
