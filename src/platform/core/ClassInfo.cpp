/*
 * Answers questions about a class by following its base links until they run out. The lookups
 * start at the class itself, so its own entry hides a base's of the same name.
 */
#include "platform/core/ClassInfo.h"

namespace df {

const FieldInfo* ClassInfo::FindField(const std::string& field) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        for (const FieldInfo& f : c->fields) {
            if (f.name == field) {
                return &f;
            }
        }
    }
    return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(const std::string& operation) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        auto it = c->operations.find(operation);
        if (it != c->operations.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        // Identity is the address: an equal copy of a ClassInfo does not match.
        if (c == &other) {
            return true;
        }
    }
    return false;
}

// Base fields come first, and a name declared twice appears twice. The pointers lead into each
// class's own list.
std::vector<const FieldInfo*> ClassInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base) {
        out = base->AllFields();
    }
    for (const FieldInfo& f : fields) {
        out.push_back(&f);
    }
    return out;
}

}  // namespace df
