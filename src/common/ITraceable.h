#pragma once

#include <nlohmann/json.hpp>

namespace df {

class GameObject;

// What a level piece shows of itself in the per-frame trace. The trace lists each under its
// group with its map object id, template and position; the piece adds the rest.
class ITraceable {
  public:
    enum class TraceGroup { Enemy, Object, Projectile };

    virtual ~ITraceable() = default;
    virtual TraceGroup traceGroup() const = 0;
    // An enemy: "facing" (1 right, -1 left), "state", "effect" (null or frozen, burning,
    // shocked), "health", "maxHealth". An object: "state".
    virtual void WriteTrace(nlohmann::ordered_json& /*entry*/) const {}
    // A projectile's shooter, named in its entry.
    virtual const GameObject* traceOwner() const { return nullptr; }
};

}  // namespace df
