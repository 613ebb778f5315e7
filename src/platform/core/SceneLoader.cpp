/*
 * Turns scene and template JSON into trees of template objects in two passes. The first builds
 * objects and components, registers their ids and queues component fields and overrides; the
 * second reads those, so a reference may point at something later in the file. Placing a template
 * inside a file deep-copies it by the same idea: the tree is copied while a source-to-copy map
 * fills, then the fields are copied with that map at hand. Problems go to a shared error list
 * while reading continues where it can, and a load succeeds only if that list did not grow.
 */
#include "platform/core/SceneLoader.h"

#include <cstdint>
#include <set>

#include "platform/core/ClassInfo.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFile.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Resources.h"

namespace df {

// Builds template objects, which never run, without the engine's activation rules.
struct TemplateAccess {
    static void SetActiveSelf(GameObject& o, bool active) { o.activeSelf_ = active; }
    // Sets class, owner and enabled flag by hand before the object takes ownership. `info.create`
    // must be set, which both callers check first, and `info` must outlive the component because
    // its address is kept. The returned pointer is only borrowed.
    static Component* AddComponent(GameObject& o, const ClassInfo& info, bool enabled) {
        std::unique_ptr<Component> c = info.create();
        c->classInfo_ = &info;
        c->gameObject_ = &o;
        c->enabled_ = enabled;
        Component* raw = c.get();
        o.components_.push_back(std::move(c));
        return raw;
    }
};

namespace {

using nlohmann::json;

// Any key outside this set is reported, which catches misspellings. "comment" is accepted but
// never read, so a file can carry notes. A new object key has to be added here as well as read in
// Reader.
const std::set<std::string> kObjectKeys = {
    "id",    "name",       "tag",      "layer",    "active",    "position", "rotation",
    "scale", "components", "children", "template", "overrides", "comment"};

// Ids are whole numbers an int holds.
bool IsId(const json& j) {
    // Large unsigned values need their own test: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
    }
    return j.is_number_integer() && j.get<std::int64_t>() >= INT32_MIN &&
           j.get<std::int64_t>() <= INT32_MAX;
}

// "path" (a template's root) or "path#id" (an object or component in it).
Object* ResolveTemplateRef(const std::string& ref, std::string& error) {
    // For "a/b.json#7" the path is "a/b.json" and the id 7. Without a '#' the whole text is the
    // path and the result is the template's root.
    const size_t hash = ref.find('#');
    const std::string path = hash == std::string::npos ? ref : ref.substr(0, hash);
    if (!Resources::IsContentPath(path)) {
        error = Resources::OutsideMessage(path);
        return nullptr;
    }
    std::vector<std::string> errs;
    const GameObject* t = Resources::LoadTemplate(path, errs);
    if (!t) {
        error = errs.empty() ? "template \"" + path + "\" not found" : errs.front();
        return nullptr;
    }
    if (hash == std::string::npos) {
        // References are plain Object pointers, so the const of the loaded template is dropped to
        // fit that type. This function does not write through it.
        return const_cast<GameObject*>(t);
    }
    int id = 0;
    // stoi throws both when no number comes first and when the number does not fit an int; either
    // way the caller gets the same message.
    try {
        id = std::stoi(ref.substr(hash + 1));
    } catch (...) {
        error = "reference \"" + ref + "\" is not \"<path>#<id>\"";
        return nullptr;
    }
    Object* o = Resources::FindInTemplate(path, id);
    if (!o) {
        error = "template \"" + path + "\" has no id " + std::to_string(id);
    }
    return o;
}

// A component whose fields wait for the second pass. Both pointers are borrowed: `node` points
// into the JSON document and `component` belongs to its object, so document and object tree must
// stay alive until ReadFields has run.
struct PendingFields {
    Component* component;
    const json* node;
    std::string place;
};

// Overrides of one object, kept for the second pass under the same lifetime rule as PendingFields.
struct PendingOverrides {
    GameObject* root;
    const json* node;
    std::string place;
};

// Reads the objects of one file. Call ReadObject for each root, keep the returned trees alive,
// then call ReadFields once. `out` and `errors` are held by reference and must outlive the reader.
// With an empty `key` no instance IDs are assigned; otherwise they are derived from the key and
// the id in the file.
class Reader {
  public:
    Reader(const std::string& file, LoadedFile& out, std::vector<std::string>& errors,
           const std::string& key)
        : file_(file), out_(out), errors_(errors), key_(key) {}

    // Builds one object and, by recursion, its children. Null comes back only if the node is not a
    // JSON object or its template cannot be placed; the caller then drops that node with its whole
    // subtree and goes on with the siblings. Other problems are reported and the object is kept
    // without the faulty part.
    std::unique_ptr<GameObject> ReadObject(const json& node, const std::string& parentPlace) {
        if (!node.is_object()) {
            Error(parentPlace,
                  "an object must be a JSON object, got " + std::string(node.type_name()));
            return nullptr;
        }
        const std::string name = node.contains("name") && node["name"].is_string()
                                     ? node["name"].get<std::string>()
                                     : "";
        int id = 0;
        bool hasId = false;
        // A malformed id is reported and the object is then treated as if it had none, so it
        // cannot be the target of a reference.
        if (node.contains("id")) {
            if (IsId(node["id"])) {
                id = node["id"].get<int>();
                hasId = true;
            } else {
                Error(Place(name, 0, false), "\"id\" must be a whole number");
            }
        }
        const std::string place = Place(name, id, hasId);
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (!kObjectKeys.count(it.key())) {
                Error(place, "unknown key \"" + it.key() + "\"");
            }
        }

        std::unique_ptr<GameObject> obj;
        // A placed template arrives as a complete copy, and the keys read below refine it: a
        // non-empty name replaces the template's, and listed components and children are added to
        // those it brought. Ids inside the template are not entered in this file's id map, so
        // "#id" cannot reach them.
        if (node.contains("template")) {
            obj = PlaceTemplate(node, place);
            if (!obj) {
                return nullptr;
            }
            if (!name.empty()) {
                obj->SetName(name);
            }
        } else {
            obj = GameObject::CreateTemplate(name.empty() ? "GameObject" : name);
        }
        if (hasId) {
            // The first holder of an id keeps it. A duplicate gets neither a map entry nor a
            // stable instance ID, but stays in the tree.
            if (out_.ids.count(id)) {
                Error(place, "id " + std::to_string(id) + " is used twice in this file");
            } else {
                out_.ids[id] = obj.get();
                if (!key_.empty()) {
                    obj->SetInstanceID(SceneLoader::StableId(key_, id));
                }
            }
        }
        ReadBasics(node, *obj, place);
        if (node.contains("components")) {
            ReadComponents(node["components"], *obj, place);
        }
        if (node.contains("children")) {
            const json& children = node["children"];
            if (!children.is_array()) {
                Error(place, "\"children\" must be a list");
            } else {
                for (const json& c : children) {
                    if (auto child = ReadObject(c, place)) {
                        obj->AdoptTemplateChild(std::move(child));
                    }
                }
            }
        }
        if (node.contains("overrides")) {
            // The raw pointer stays valid when the unique_ptr moves on to the parent or the root
            // list, since the object itself does not move.
            overrides_.push_back(PendingOverrides{obj.get(), &node["overrides"], place});
        }
        return obj;
    }

    // Second pass: the ids registered by ReadObject are all known by now, so forward references
    // resolve. Overrides come after the fields, so an override wins over a value that the same
    // component got from its own node.
    void ReadFields() {
        LoadContext base;
        base.file = file_;
        base.errors = &errors_;
        base.resolve = [this](const std::string& ref, std::string& error) {
            return Resolve(ref, error);
        };
        for (const PendingFields& p : fields_) {
            const ClassInfo& info = p.component->classInfo();
            for (auto it = p.node->begin(); it != p.node->end(); ++it) {
                const std::string& key = it.key();
                // These keys were dealt with in ReadComponents or are notes. A class field with
                // one of these names could therefore not be set from a component's node.
                if (key == "type" || key == "id" || key == "enabled" || key == "comment") {
                    continue;
                }
                LoadContext ctx = base;
                ctx.place = p.place + ": " + info.name + "." + key;
                const FieldInfo* f = info.FindField(key);
                if (!f) {
                    ctx.Error("unknown field");
                    continue;
                }
                f->read(*p.component, it.value(), ctx);
            }
        }
        for (const PendingOverrides& o : overrides_) {
            SceneLoader::ApplyOverrides(*o.root, *o.node, file_, o.place, errors_);
        }
    }

    // Answers "#12" from this file's ids and hands everything else to ResolveTemplateRef. The '#'
    // must be the first character to count as local, because "path#12" means id 12 inside another
    // template.
    Object* Resolve(const std::string& ref, std::string& error) {
        const size_t hash = ref.find('#');
        if (hash == 0) {
            int id = 0;
            try {
                id = std::stoi(ref.substr(1));
            } catch (...) {
                error = "reference \"" + ref + "\" is not \"#<id>\"";
                return nullptr;
            }
            auto it = out_.ids.find(id);
            if (it == out_.ids.end()) {
                error = "no object or component with id " + std::to_string(id) + " in this file";
                return nullptr;
            }
            return it->second;
        }
        return ResolveTemplateRef(ref, error);
    }

  private:
    // The label used in error messages: the name Door with id 7 gives `object "Door" (id 7)`. The
    // bracketed part is left out when there is no valid id, so a missing id is not shown as 0.
    std::string Place(const std::string& name, int id, bool hasId) const {
        std::string p = "object \"" + name + "\"";
        if (hasId) {
            p += " (id " + std::to_string(id) + ")";
        }
        return p;
    }

    void Error(const std::string& place, const std::string& problem) {
        errors_.push_back(file_ + ": " + place + ": " + problem);
    }

    // Returns a fresh copy, so changes made to the placed object leave the loaded template as it
    // is. Each failure adds a single error; if the template itself does not load, only the first
    // of its own errors is passed on.
    std::unique_ptr<GameObject> PlaceTemplate(const json& node, const std::string& place) {
        if (!node["template"].is_string()) {
            Error(place, "\"template\" must be a content path");
            return nullptr;
        }
        const std::string path = node["template"].get<std::string>();
        if (!Resources::IsContentPath(path)) {
            Error(place, "template " + Resources::OutsideMessage(path));
            return nullptr;
        }
        std::vector<std::string> errs;
        const GameObject* t = Resources::LoadTemplate(path, errs);
        if (!t) {
            Error(place, errs.empty() ? "template \"" + path + "\" not found"
                                      : "template \"" + path + "\" does not load: " + errs.front());
            return nullptr;
        }
        return SceneLoader::CopyTemplate(*t);
    }

    bool ReadFloats(const json& j, float* out, size_t n, const std::string& place,
                    const char* key) {
        if (j.is_number() && n == 1) {
            if (!field_detail::IsFloat(j)) {
                Error(place, std::string("\"") + key + "\" is beyond the range of a float");
                return false;
            }
            out[0] = j.get<float>();
            return true;
        }
        // `out` needs room for three floats. With two elements out[2] is not touched, so the
        // caller's preset stays as z. After a failure the leading elements may already be written,
        // so `out` may be used only when the result is true.
        if (!j.is_array() || j.size() < 2 || j.size() > 3) {
            Error(place, std::string("\"") + key + "\" must be [x, y] or [x, y, z]");
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                Error(place, std::string("\"") + key + "\" must hold numbers");
                return false;
            }
            if (!field_detail::IsFloat(j[i])) {
                Error(place, std::string("\"") + key + "\" is beyond the range of a float");
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }

    // Applies just the keys that are present. On a placed template the absent ones therefore keep
    // the template's values, and a value that is rejected leaves the old one in force.
    void ReadBasics(const json& node, GameObject& obj, const std::string& place) {
        if (node.contains("tag")) {
            if (node["tag"].is_string()) {
                obj.SetTag(node["tag"].get<std::string>());
            } else {
                Error(place, "\"tag\" must be a string");
            }
        }
        if (node.contains("layer")) {
            // A layer is given by name or by a number from 0 to 31. NameToLayer answers an unknown
            // name with a negative number.
            const json& l = node["layer"];
            if (l.is_string()) {
                const int layer = LayerMask::NameToLayer(l.get<std::string>());
                if (layer < 0) {
                    Error(place, "unknown layer \"" + l.get<std::string>() + "\"");
                } else {
                    obj.SetLayer(layer);
                }
            } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
                obj.SetLayer(l.get<int>());
            } else {
                Error(place, "\"layer\" must be a layer name");
            }
        }
        if (node.contains("active")) {
            if (node["active"].is_boolean()) {
                TemplateAccess::SetActiveSelf(obj, node["active"].get<bool>());
            } else {
                Error(place, "\"active\" must be true or false");
            }
        }
        Transform& t = obj.transform();
        if (node.contains("position")) {
            // A two-element position keeps the present depth: [4, 5] on an object whose z is 2
            // gives (4, 5, 2).
            float p[3] = {0, 0, t.localPosition().z};
            if (ReadFloats(node["position"], p, 3, place, "position")) {
                t.SetLocalPosition({p[0], p[1], p[2]});
            }
        }
        if (node.contains("rotation")) {
            const json& r = node["rotation"];
            // A single number is a turn about the z axis: 90 gives the Euler angles (0, 0, 90).
            if (r.is_number()) {
                t.SetLocalEulerAngles({0, 0, r.get<float>()});
            } else {
                float e[3] = {0, 0, 0};
                if (ReadFloats(r, e, 3, place, "rotation")) {
                    t.SetLocalEulerAngles({e[0], e[1], e[2]});
                }
            }
        }
        if (node.contains("scale")) {
            const json& s = node["scale"];
            // A single number scales all three axes alike, so 2 gives (2, 2, 2), whereas the list
            // [2, 3] leaves z at 1.
            if (s.is_number()) {
                const float k = s.get<float>();
                t.SetLocalScale({k, k, k});
            } else {
                float v[3] = {1, 1, 1};
                if (ReadFloats(s, v, 3, place, "scale")) {
                    t.SetLocalScale({v[0], v[1], v[2]});
                }
            }
        }
    }

    // Creates the components in list order but only queues their fields. An entry without a usable
    // class is reported and skipped, and the rest of the list is still read.
    void ReadComponents(const json& list, GameObject& obj, const std::string& place) {
        if (!list.is_array()) {
            Error(place, "\"components\" must be a list");
            return;
        }
        for (const json& c : list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Error(place, "a component needs a \"type\" naming its class");
                continue;
            }
            const std::string type = c["type"].get<std::string>();
            const ClassInfo* info = ClassRegistry::Find(type);
            if (!info) {
                Error(place, "unknown component class \"" + type + "\"");
                continue;
            }
            if (!info->create) {
                Error(place, "component class \"" + type + "\" cannot be placed (it is abstract)");
                continue;
            }
            // A component is enabled unless the file says otherwise; a value of the wrong type is
            // reported and the component is still created, enabled.
            bool enabled = true;
            if (c.contains("enabled")) {
                if (c["enabled"].is_boolean()) {
                    enabled = c["enabled"].get<bool>();
                } else {
                    Error(place, type + ".enabled must be true or false");
                }
            }
            Component* comp = TemplateAccess::AddComponent(obj, *info, enabled);
            if (c.contains("id")) {
                if (!IsId(c["id"])) {
                    Error(place, type + ": \"id\" must be a whole number");
                } else {
                    const int id = c["id"].get<int>();
                    // Objects and components share one id space per file, because "#id" does not
                    // say which of the two it means.
                    if (out_.ids.count(id)) {
                        Error(place, "id " + std::to_string(id) + " is used twice in this file");
                    } else {
                        out_.ids[id] = comp;
                        if (!key_.empty()) {
                            comp->SetInstanceID(SceneLoader::StableId(key_, id));
                        }
                    }
                }
            }
            // Queued even when the id was refused, so that mistakes in the fields show up in the
            // same load. The address of `c` is that of the element in the document, not of a local
            // copy.
            fields_.push_back(PendingFields{comp, &c, place});
        }
    }

    std::string file_;
    LoadedFile& out_;
    std::vector<std::string>& errors_;
    std::string key_;
    std::vector<PendingFields> fields_;
    std::vector<PendingOverrides> overrides_;
};

void CopyTreeInto(const GameObject& src, GameObject& dst, CloneMap& map,
                  std::vector<std::pair<const Component*, Component*>>& pairs);

}  // namespace

// The result depends on nothing but the key and the id, so changing the hash or the "key#id" text
// changes the identity of each template object. Being a hash, it does not guarantee that two
// inputs give different numbers.
int SceneLoader::StableId(const std::string& key, int idInFile) {
    // FNV-1a: the same on every launch and every machine.
    std::uint32_t h = 2166136261u;
    const std::string s = key + "#" + std::to_string(idInFile);
    for (unsigned char ch : s) {
        h ^= ch;
        h *= 16777619u;
    }
    // Clearing the top bit keeps the int from being negative and setting the lowest keeps it from
    // being 0: a hash of 0x80000004 becomes 4, then 5.
    return static_cast<int>(h & 0x7FFFFFFFu) | 1;
}

// On false, `out` may still hold the roots that could be built, so callers must go by the result
// and not by whether `out` is filled.
bool SceneLoader::LoadObjects(const json& objects, const std::string& file, LoadedFile& out,
                              std::vector<std::string>& errors) {
    // The list may already hold errors of earlier loads, so success is judged by growth and not by
    // emptiness.
    const size_t before = errors.size();
    out.path = file;
    if (!objects.is_array()) {
        errors.push_back(file + ": \"objects\" must be a list");
        return false;
    }
    Reader reader(file, out, errors, "");
    for (const json& node : objects) {
        if (auto obj = reader.ReadObject(node, "objects")) {
            out.roots.push_back(std::move(obj));
        }
    }
    // Runs only after the last root is read, so a field in the first root can refer to an object
    // in the last.
    reader.ReadFields();
    return errors.size() == before;
}

bool SceneLoader::LoadScene(const std::string& file, LoadedFile& out,
                            std::vector<std::string>& errors) {
    json doc;
    std::string error;
    if (!JsonFile::Read(file, doc, error)) {
        errors.push_back(error);
        return false;
    }
    if (!doc.is_object() || !doc.contains("objects")) {
        errors.push_back(file + ": a scene file needs an \"objects\" list");
        return false;
    }
    // The name is optional; if it is missing or not a string, sceneName stays as it was and no
    // error is raised.
    if (doc.contains("name") && doc["name"].is_string()) {
        out.sceneName = doc["name"].get<std::string>();
    }
    return LoadObjects(doc["objects"], file, out, errors);
}

bool SceneLoader::LoadTemplate(const std::string& file, const std::string& key, LoadedFile& out,
                               std::vector<std::string>& errors) {
    const size_t before = errors.size();
    out.path = file;
    json doc;
    std::string error;
    if (!JsonFile::Read(file, doc, error)) {
        errors.push_back(error);
        return false;
    }
    if (!doc.is_object() || !doc.contains("template")) {
        errors.push_back(file + ": a template file needs a \"template\" object");
        return false;
    }
    Reader reader(file, out, errors, key);
    if (auto obj = reader.ReadObject(doc["template"], "template")) {
        // A root whose instance ID is still negative takes the identity of id 0, so it is the same
        // on every launch even if the file gives it no id.
        if (obj->GetInstanceID() < 0) {
            obj->SetInstanceID(StableId(key, 0));
        }
        out.roots.push_back(std::move(obj));
    }
    reader.ReadFields();
    return errors.size() == before && !out.roots.empty();
}

namespace {

// Copies structure and basic values from the top down into `dst`, which the caller has already
// created with its name. Component fields are left for later, since a field may refer to an object
// that has no copy yet; `pairs` remembers which components still need them. Active flags are not
// copied here either.
void CopyTreeInto(const GameObject& src, GameObject& dst, CloneMap& map,
                  std::vector<std::pair<const Component*, Component*>>& pairs) {
    map[&src] = &dst;
    dst.SetOrigin(src.templateName(), src.mapObjectId());
    dst.SetTag(src.tag());
    dst.SetLayer(src.layer());
    dst.transform().SetLocalPosition(src.transform().localPosition());
    dst.transform().SetLocalRotation(src.transform().localRotation());
    dst.transform().SetLocalScale(src.transform().localScale());
    for (const auto& c : src.components()) {
        // A class without a create function cannot be instantiated, so its component is left out
        // of the copy and has no entry in the map.
        if (!c->classInfo().create) {
            continue;
        }
        Component* nc = TemplateAccess::AddComponent(dst, c->classInfo(), c->enabled());
        map[c.get()] = nc;
        pairs.emplace_back(c.get(), nc);
    }
    for (Transform* child : src.transform().children()) {
        auto copy = GameObject::CreateTemplate(child->gameObject()->name());
        // Taken before the move, because the recursion still needs the child after its new parent
        // owns it.
        GameObject* raw = copy.get();
        dst.AdoptTemplateChild(std::move(copy));
        CopyTreeInto(*child->gameObject(), *raw, map, pairs);
    }
}

}  // namespace

// Works in three steps: tree, active flags, fields. The fields must come last because each field's
// copy function receives the map, and only a complete map can lead from any copied object or
// component to its counterpart.
std::unique_ptr<GameObject> SceneLoader::CopyTemplate(const GameObject& source) {
    auto root = GameObject::CreateTemplate(source.name());
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    CopyTreeInto(source, *root, map, pairs);
    // Every object keeps its own active flag.
    std::function<void(const GameObject&, GameObject&)> flags = [&](const GameObject& s,
                                                                    GameObject& d) {
        TemplateAccess::SetActiveSelf(d, s.activeSelf());
        // Pairs children by index. This holds because CopyTreeInto adopts one copy for each source
        // child, in the same order.
        for (size_t i = 0; i < s.transform().children().size(); ++i) {
            flags(*s.transform().children()[i]->gameObject(),
                  *d.transform().children()[i]->gameObject());
        }
    };
    flags(source, *root);
    for (auto& [from, to] : pairs) {
        // Both components were made from the same ClassInfo, so the source's field list fits the
        // copy as well.
        for (const FieldInfo* f : from->classInfo().AllFields()) {
            f->copy(*from, *to, map);
        }
    }
    return root;
}

// Entries are handled one by one: a bad one is reported and the others are still applied, so
// `root` may be partly changed when the result is false.
bool SceneLoader::ApplyOverrides(GameObject& root, const json& overrides, const std::string& file,
                                 const std::string& place, std::vector<std::string>& errors,
                                 Resolver resolveLocal) {
    const size_t before = errors.size();
    if (!overrides.is_object()) {
        errors.push_back(file + ": " + place +
                         ": \"overrides\" must map \"Class.field\" to values");
        return false;
    }
    LoadContext base;
    base.file = file;
    base.errors = &errors;
    base.resolve = [&](const std::string& ref, std::string& error) -> Object* {
        if (!ref.empty() && ref[0] == '#') {
            if (resolveLocal) {
                return resolveLocal(ref, error);
            }
            error = "a placed template cannot refer to \"" + ref + "\"";
            return nullptr;
        }
        return ResolveTemplateRef(ref, error);
    };
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        LoadContext ctx = base;
        ctx.place = place + ": " + key;
        // Splits at the first dot: "Door.speed" names the field speed of the class Door.
        const size_t dot = key.find('.');
        if (dot == std::string::npos) {
            ctx.Error("an override is named \"Class.field\"");
            continue;
        }
        const std::string cls = key.substr(0, dot);
        const std::string field = key.substr(dot + 1);
        Component* target = nullptr;
        // The first component whose class name matches exactly is the target; further ones of that
        // class are not changed, and a derived class does not match. The callback cannot stop the
        // walk, so once a target is found it just returns for the remaining objects.
        root.ForEachInTree([&](GameObject* o) {
            if (target) {
                return;
            }
            for (const auto& c : o->components()) {
                if (c->classInfo().name == cls) {
                    target = c.get();
                    return;
                }
            }
        });
        if (!target) {
            ctx.Error("the template has no " + cls + " component");
            continue;
        }
        const FieldInfo* f = target->classInfo().FindField(field);
        if (!f) {
            ctx.Error("unknown field");
            continue;
        }
        f->read(*target, it.value(), ctx);
    }
    return errors.size() == before;
}

}  // namespace df
