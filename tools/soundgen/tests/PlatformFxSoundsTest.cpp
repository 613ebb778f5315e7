#include "PlatformFxSounds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EffectLibrary.h"

namespace df::soundgen {
namespace {

// Both lists write into the same sfx folder: a name in both would overwrite a sound unseen.
TEST(PlatformFxSoundsTest, NoNameClashesWithTheEffectLibrary) {
    std::set<std::string> names;
    for (const Effect& effect : EffectLibrary::All()) {
        names.insert(effect.name);
    }
    for (const Effect& effect : PlatformFxSounds::All()) {
        EXPECT_TRUE(names.insert(effect.name).second) << "twice: " << effect.name;
    }
}

}  // namespace
}  // namespace df::soundgen
