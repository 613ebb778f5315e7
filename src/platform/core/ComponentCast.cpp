/*
 * Hands each cast target type its own index into castOffsets.
 */
#include "platform/core/ComponentCast.h"

namespace df {

size_t ComponentCast::NewSlot() {
    static size_t next = 0;
    return next++;
}

}  // namespace df
