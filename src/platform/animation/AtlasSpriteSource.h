/*
 * A sprite source that keeps each sheet it has been asked for, so repeated lookups share one atlas
 * and the returned sprite pointers stay backed by it.
 */
#pragma once

#include <map>
#include <memory>

#include "platform/animation/SpriteSource.h"
#include "platform/render/SpriteAtlas.h"

namespace df {

// Sprites from the Aseprite sheets in the content folders.
class AtlasSpriteSource final : public SpriteSource {
  public:
    const Sprite* Frame(const std::string& sheet, const std::string& frame, std::string& problem,
                        std::vector<std::string>& errors) override;
    std::vector<const Sprite*> Tag(const std::string& sheet, const std::string& tag,
                                   std::string& problem, std::vector<std::string>& errors) override;

  private:
    const SpriteAtlas* Sheet(const std::string& sheet, std::string& problem,
                             std::vector<std::string>& errors);
    // Entries are never erased, so an atlas lives at least as long as this object.
    std::map<std::string, std::shared_ptr<SpriteAtlas>> sheets_;  // null: would not load
};

}  // namespace df
