/*
 * Forwards each label or full-screen texture to the current render system, and drops the call
 * without notice when RenderSystem::Get() returns null.
 */
#include "platform/render/Overlay.h"

#include "platform/render/RenderSystem.h"

namespace df {

void Overlay::Label(const Rect& rect, const std::string& text, int fontSize, Color color) {
    if (RenderSystem* rs = RenderSystem::Get()) {
        rs->AddOverlayLabel(rect, text, fontSize, color);
    }
}

void Overlay::FullScreenTexture(const Texture* texture, Color tint) {
    if (RenderSystem* rs = RenderSystem::Get()) {
        rs->AddOverlayTexture(texture, tint);
    }
}

}  // namespace df
