#include "platform/render/detail/GpuContext.h"

#include <vector>

#include "platform/render/detail/SdlTexture.h"

namespace df::detail {

void GpuContext::ReleaseAll() {
    // Copy: each release takes itself out of the set.
    const std::vector<SdlTexture*> all(uploaded.begin(), uploaded.end());
    for (SdlTexture* t : all) {
        t->ReleaseGpu();
    }
    uploaded.clear();
}

}  // namespace df::detail
