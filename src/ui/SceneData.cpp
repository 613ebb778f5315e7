/*
 * Reads a comic page from JSON and copies one when its owner is cloned. A new page field must be
 * added to both Read and Copy.
 */
#include "ui/SceneData.h"

#include "platform/core/GameObject.h"

namespace df {
namespace {
// Extends the error location with the key, so a place "x" is reported as "x.sound".
template <class T>
bool ReadKey(const nlohmann::json& j, const char* key, T& out, const LoadContext& ctx) {
    LoadContext item = ctx;
    item.place = ctx.place + "." + key;
    return FieldTraits<T>::Read(j.at(key), out, item);
}
}  // namespace

bool FieldTraits<SceneData>::Read(const nlohmann::json& j, SceneData& v, const LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a page object, got " + field_detail::TypeName(j));
        return false;
    }
    // Filled apart from v, with the struct's defaults standing for absent keys: a page without
    // sceneLengthTime lasts 3 seconds.
    SceneData out;
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        if (key == "message") {
            // The read stands left of && so it runs even after an earlier failure, and one load
            // reports all the bad fields.
            ok = ReadKey(j, "message", out.message, ctx) && ok;
        } else if (key == "sceneLengthTime") {
            ok = ReadKey(j, "sceneLengthTime", out.sceneLengthTime, ctx) && ok;
        } else if (key == "stopBackgroundMusic") {
            ok = ReadKey(j, "stopBackgroundMusic", out.stopBackgroundMusic, ctx) && ok;
        } else if (key == "activeObj") {
            ok = ReadKey(j, "activeObj", out.activeObj, ctx) && ok;
        } else if (key == "sound") {
            ok = ReadKey(j, "sound", out.sound, ctx) && ok;
        } else {
            ctx.Error("unknown page field \"" + key + "\"");
            ok = false;
        }
    }
    // On failure v is left as it was, never half filled.
    if (ok) {
        v = std::move(out);
    }
    return ok;
}

void FieldTraits<SceneData>::Copy(const SceneData& a, SceneData& b, const CloneMap& map) {
    b.message = a.message;
    b.sceneLengthTime = a.sceneLengthTime;
    b.stopBackgroundMusic = a.stopBackgroundMusic;
    // The object reference goes through its own traits with the clone map; the other fields are
    // plain assignments.
    FieldTraits<Ref<GameObject>>::Copy(a.activeObj, b.activeObj, map);
    b.sound = a.sound;
}

}  // namespace df
