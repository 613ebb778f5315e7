#include "platform/runtime/ContentReachCheck.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/ClassInfo.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/JsonFile.h"
#include "platform/runtime/ContentFiles.h"

namespace df {
namespace fs = std::filesystem;
namespace {

using nlohmann::json;

constexpr const char* kPoolClass = "SpawnSystemHelper";
constexpr const char* kPoolList = "objectsToPreload";
constexpr const char* kTemplatePrefix = "templates/";

// The template fields the game takes from the level's pool (SpawnSystemHelper::GetNextObject)
// rather than instantiating: a template named there that the pool does not preload fails at
// run time with "Object hasn't been preloaded".
struct PooledField {
    const char* component;
    const char* field;
};
// A field of a class counts for its subclasses too (SmartEnemyGrounded has Enemy's hitFX).
constexpr PooledField kPooledFields[] = {
    {"Enemy", "hitFX"},
    {"Enemy", "dieFrozenFX"},
    {"Enemy", "bloodPuddleFX"},
    {"Enemy", "explosionFX"},
    {"EnemyRangeAttack", "bullet"},
    {"EnemyThrowAttack", "fireFX"},
    {"ArrowProjectile", "DestroyEffect"},
    {"SimpleProjectile", "DestroyEffect"},
    {"SmartFallingStone", "hitGroundFX"},
    {"DestroyPlatform", "smokeFX"},
    {"ItemType", "effect"},
    {"Block", "DestroyEffect"},
    {"EnemyGrounded", "HurtEffect"},
    {"EnemyGrounded", "DestroyEffect"},
    {"EnemyAI", "HurtEffect"},
    {"EnemyAI", "DestroyEffect"},
    {"EnemyGrounded", "rangeprojectile"},
    {"EnemyAI", "projectile"},
    {"ScrollItem", "effect"},
    {"Player", "JumpEffect"},
    {"Player", "landingFX"},
    {"Player", "HurtEffect"},
    {"Grenade", "DestroyFX"},
    {"SimpleFlyingEnemy", "DestroyEffect"},
    {"EnemyHitAndHide", "DestroyEffect"},
    {"Miner", "ExplosionFX"},
    {"BouncingBullet", "bouncingFX"},
    {"BouncingBullet", "destroyFX"},
    {"RangeAttack", "bouncingBullet"},
    {"BurstLaunch", "projectile"},
    {"TornadoBullet", "projectile"},
    {"SpreadBullet", "projectile"},
    {"BOSS_1", "spreadBullet"},
};

// Classes no content file names on purpose, kept in this one place: the ones the engine or
// the game adds from code. A base class is reached through any subclass a file uses.
constexpr const char* kExemptClasses[] = {
    "Transform",          // every object has one, never listed
    "AudioSource",        // added by the sound manager and by placed sounds
    "LineRenderer",       // added by the laser as it starts
    "EdgeCollider2D",     // the map placer builds terrain from these
    "PolygonCollider2D",  // and these
    "SpringJoint2D",      // an engine joint offered to designers; no game piece needs one
    "Star",               // a magnet adds one to each coin it pulls
    "CameraFX_Shake",     // a shake adds one to the camera
};

// Game classes that still wait for a template, a scene or a map to hold them. This list only
// shrinks: a class taken off it must be reached, and a new class never goes on it.
constexpr std::array<const char*, 0> kNotYetPlaced{};

template <class List>
bool Listed(const List& list, const std::string& name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

struct ContentFile {
    std::string path;  // as the reports name it
    json doc;
};

std::vector<ContentFile> ReadAll(const std::vector<std::string>& roots) {
    std::vector<ContentFile> files;
    for (const std::string& root : roots) {
        for (const char* folder : {"scenes", "templates", "resources"}) {
            for (const fs::path& file : ContentFiles::Below(fs::path(root) / folder, ".json")) {
                ContentFile f{file.string(), {}};
                std::string ignored;  // the loaders report unreadable files
                if (JsonFile::Read(f.path, f.doc, ignored)) {
                    files.push_back(std::move(f));
                }
            }
        }
    }
    return files;
}

// Calls `visit(object, component)` for every component of every object in `node`.
template <class Visit>
void EachComponent(const json& node, const Visit& visit) {
    if (node.is_array()) {
        for (const json& item : node) {
            EachComponent(item, visit);
        }
        return;
    }
    if (!node.is_object()) {
        return;
    }
    if (auto c = node.find("components"); c != node.end() && c->is_array()) {
        for (const json& component : *c) {
            if (component.is_object()) {
                visit(node, component);
            }
        }
    }
    for (const char* key : {"template", "objects", "children"}) {
        if (auto child = node.find(key); child != node.end()) {
            EachComponent(*child, visit);
        }
    }
}

std::string Type(const json& component) {
    auto t = component.find("type");
    return t != component.end() && t->is_string() ? t->get<std::string>() : std::string();
}

// "templates/Shot#3" and "templates/Shot" both name the template "templates/Shot".
std::string TemplateOf(const std::string& ref) {
    return ref.substr(0, ref.find('#'));
}

std::string Where(const json& object) {
    const std::string name = object.value("name", std::string());
    std::string where = "object \"" + name + "\"";
    if (auto id = object.find("id"); id != object.end() && id->is_number_integer()) {
        where += " (id " + std::to_string(id->get<int>()) + ")";
    }
    return where;
}

void CheckPooled(const std::vector<ContentFile>& files, std::vector<std::string>& errors) {
    std::set<std::string> preloaded;
    std::string poolFile;
    for (const ContentFile& f : files) {
        EachComponent(f.doc, [&](const json&, const json& component) {
            if (Type(component) != kPoolClass) {
                return;
            }
            poolFile = f.path;
            if (auto list = component.find(kPoolList);
                list != component.end() && list->is_array()) {
                for (const json& ref : *list) {
                    if (ref.is_string()) {
                        preloaded.insert(TemplateOf(ref.get<std::string>()));
                    }
                }
            }
        });
    }
    for (const ContentFile& f : files) {
        EachComponent(f.doc, [&](const json& object, const json& component) {
            const std::string type = Type(component);
            const ClassInfo* info = ClassRegistry::Find(type);
            if (!info) {
                return;  // the loaders report unknown classes
            }
            for (const PooledField& pooled : kPooledFields) {
                const ClassInfo* owner = ClassRegistry::Find(pooled.component);
                auto value = component.find(pooled.field);
                if (!owner || !info->IsA(*owner) || value == component.end()) {
                    continue;
                }
                std::vector<std::string> refs;
                if (value->is_string()) {
                    refs.push_back(value->get<std::string>());
                } else if (value->is_array()) {
                    for (const json& item : *value) {
                        if (item.is_string()) {
                            refs.push_back(item.get<std::string>());
                        }
                    }
                }
                for (const std::string& named : refs) {
                    const std::string ref = TemplateOf(named);
                    if (ref.rfind(kTemplatePrefix, 0) != 0 || preloaded.count(ref) != 0) {
                        continue;
                    }
                    errors.push_back(
                        f.path + ": " + Where(object) + ": " + type + "." + pooled.field + ": \"" +
                        ref +
                        "\" is taken from the level's object pool, which does not preload it" +
                        (poolFile.empty() ? std::string(" (no scene has a pool)")
                                          : " (add it to " + poolFile + ")"));
                }
            }
        });
    }
}

void CheckReached(const std::vector<std::string>& roots, const std::vector<ContentFile>& files,
                  std::vector<std::string>& errors) {
    std::set<std::string> used;
    for (const ContentFile& f : files) {
        EachComponent(f.doc,
                      [&](const json&, const json& component) { used.insert(Type(component)); });
    }
    std::vector<const ClassInfo*> usedInfo;
    for (const std::string& name : used) {
        if (const ClassInfo* info = ClassRegistry::Find(name)) {
            usedInfo.push_back(info);
        }
    }
    std::vector<std::string> unreached;
    for (const auto& [name, info] : ClassRegistry::All()) {
        if (!info->create || Listed(kExemptClasses, name) || Listed(kNotYetPlaced, name)) {
            continue;  // abstract or exempt
        }
        const bool reached = std::any_of(usedInfo.begin(), usedInfo.end(),
                                         [&](const ClassInfo* u) { return u->IsA(*info); });
        if (!reached) {
            unreached.push_back(name);
        }
    }
    const std::string place = (roots.empty() ? std::string("content") : roots.front()) +
                              "/templates: component classes: ";
    for (const char* name : kNotYetPlaced) {
        const ClassInfo* info = ClassRegistry::Find(name);
        const bool reached = info && std::any_of(usedInfo.begin(), usedInfo.end(),
                                                 [&](const ClassInfo* u) { return u->IsA(*info); });
        if (!info || reached) {
            errors.push_back(place + name + " is on the not-yet-placed list but " +
                             (info ? "is used now" : "is no class") + "; take it off the list");
        }
    }
    if (unreached.empty()) {
        return;
    }
    std::string list;
    for (const std::string& name : unreached) {
        list += (list.empty() ? "" : ", ") + name;
    }
    errors.push_back(place + std::to_string(unreached.size()) +
                     " no template or scene uses, so no level can hold them: " + list);
}

}  // namespace

void ContentReachCheck::Run(const std::vector<std::string>& roots,
                            std::vector<std::string>& errors) {
    const std::vector<ContentFile> files = ReadAll(roots);
    CheckPooled(files, errors);
    CheckReached(roots, files, errors);
}

}  // namespace df
