/*
 * Turns "atlas#frame" text into a reference that holds both the frame's pointer and a share of its
 * atlas. Read, used for scene fields, checks the JSON type and the atlas path before handing over
 * to Resolve, and assigns v only on success, so a failed read leaves the old value.
 */
#include "platform/render/SpriteRef.h"

#include "platform/core/Resources.h"

namespace df {

SpriteRef SpriteRef::Resolve(const std::string& ref, std::string& error) {
    SpriteRef out;
    if (ref.empty()) {
        return out;
    }
    // Splits at the first '#', so "a#b#c" means frame "b#c" of atlas "a"; an empty side is
    // refused.
    const size_t hash = ref.find('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 == ref.size()) {
        error = "expected \"atlas#frame\", got \"" + ref + "\"";
        return out;
    }
    const std::string atlasPath = ref.substr(0, hash);
    const std::string frame = ref.substr(hash + 1);
    std::vector<std::string> errors;
    std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::Load(atlasPath, errors);
    if (!atlas) {
        error = "sprite atlas \"" + atlasPath + "\" does not load: " +
                (errors.empty() ? std::string("unknown problem") : errors.front());
        return out;
    }
    const Sprite* s = atlas->Find(frame);
    if (!s) {
        error = "sprite atlas \"" + atlasPath + "\" has no frame \"" + frame + "\"";
        return out;
    }
    // Filled in only here, so the failing paths above return an empty reference. The atlas goes
    // along because sprite points into its frame list.
    out.path = ref;
    out.sprite = s;
    out.atlas = std::move(atlas);
    return out;
}

bool FieldTraits<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& v, const LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!j.is_string()) {
        ctx.Error("expected \"atlas#frame\", got " + field_detail::TypeName(j));
        return false;
    }
    const std::string ref = j.get<std::string>();
    // Without a '#', find gives npos and substr takes the whole text as the path.
    if (!Resources::IsContentPath(ref.substr(0, ref.find('#')))) {
        ctx.Error("sprite atlas " + Resources::OutsideMessage(ref.substr(0, ref.find('#'))));
        return false;
    }
    std::string error;
    SpriteRef r = SpriteRef::Resolve(ref, error);
    if (!error.empty()) {
        ctx.Error(error);
        return false;
    }
    v = std::move(r);
    return true;
}

}  // namespace df
