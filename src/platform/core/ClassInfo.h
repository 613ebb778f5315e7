#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LoadContext.h"
#include "platform/core/Value.h"

namespace df {

class Component;

struct FieldInfo {
    std::string name;
    // Reads the field from JSON; false (with an error in the context) when the value is wrong.
    std::function<bool(Component&, const nlohmann::json&, const LoadContext&)> read;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&, const Value&)> call;
};

// What the engine knows of one component class: how to make one, its fields, its named
// operations, which steps it overrides and its late-step priority.
class ClassInfo {
  public:
    std::string name;
    const ClassInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    bool hasFixedUpdate = false;
    // Which contact callbacks it overrides; physics calls only those.
    bool hasTriggerEnter = false;
    bool hasTriggerStay = false;
    bool hasTriggerExit = false;
    bool hasCollisionEnter = false;
    // Late steps run in ascending priority, then in creation order.
    int lateUpdatePriority = 0;

    const FieldInfo* FindField(const std::string& field) const;
    const OperationInfo* FindOperation(const std::string& operation) const;
    bool IsA(const ClassInfo& other) const;
    // Own and inherited fields, base first.
    std::vector<const FieldInfo*> AllFields() const;

    std::vector<FieldInfo> fields;
    std::map<std::string, OperationInfo> operations;

    // ComponentCast's memo: the type its components have, and per lookup what it found.
    mutable const std::type_info* castType = nullptr;
    mutable std::vector<std::ptrdiff_t> castOffsets;
};

}  // namespace df
