#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// One page of a story comic.
struct SceneData {
    std::string message;
    float sceneLengthTime = 3;
    bool stopBackgroundMusic = false;
    Ref<GameObject> activeObj;
    AudioClipPtr sound;
};

// {"message": "...", "sceneLengthTime": 3, "stopBackgroundMusic": false, "activeObj": "#5",
//  "sound": "sound/sfx/x"}; every key is optional, unknown keys are errors.
template <>
struct FieldTraits<SceneData> {
    static bool Read(const nlohmann::json& j, SceneData& v, const LoadContext& ctx);
    static void Copy(const SceneData& a, SceneData& b, const CloneMap& map);
};

}  // namespace df
