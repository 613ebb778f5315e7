/*
 * Turns loosely typed operation arguments into the parameter types that methods take, and keeps
 * the process-wide table from class names to class descriptions. Insert adds a nearly empty entry
 * for Register in the header to fill, while Find and All read the same table through Table().
 */
#include "platform/core/ClassRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace df {
namespace registry_detail {

// The held type picks the branch. A string is true just for "true" and "1", so "yes" gives false,
// as does a value of no handled type.
bool ValueAsBool(const Value& v) {
    if (const bool* b = std::get_if<bool>(&v))
        return *b;
    if (const int* i = std::get_if<int>(&v))
        return *i != 0;
    if (const float* f = std::get_if<float>(&v))
        return *f != 0;
    if (const std::string* s = std::get_if<std::string>(&v))
        return *s == "true" || *s == "1";
    return false;
}

int ValueAsInt(const Value& v) {
    if (const int* i = std::get_if<int>(&v))
        return *i;
    if (const bool* b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    // The cast cuts toward zero, so 2.9 gives 2 and -2.9 gives -2.
    if (const float* f = std::get_if<float>(&v))
        return static_cast<int>(*f);
    if (const std::string* s = std::get_if<std::string>(&v))
        return std::atoi(s->c_str());
    return 0;
}

float ValueAsFloat(const Value& v) {
    if (const float* f = std::get_if<float>(&v))
        return *f;
    if (const int* i = std::get_if<int>(&v))
        return static_cast<float>(*i);
    if (const bool* b = std::get_if<bool>(&v))
        return *b ? 1.0f : 0.0f;
    if (const std::string* s = std::get_if<std::string>(&v))
        return std::strtof(s->c_str(), nullptr);
    return 0;
}

std::string ValueAsString(const Value& v) {
    if (const std::string* s = std::get_if<std::string>(&v))
        return *s;
    if (const int* i = std::get_if<int>(&v))
        return std::to_string(*i);
    if (const bool* b = std::get_if<bool>(&v))
        return *b ? "true" : "false";
    if (const float* f = std::get_if<float>(&v))
        return std::to_string(*f);
    return "";
}

std::string Demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    // The demangler allocates its result with malloc, so it is copied into out and freed here; on
    // failure out holds the raw name.
    std::free(d);
    return out;
}

}  // namespace registry_detail

namespace {
std::map<std::string, std::unique_ptr<ClassInfo>>& Table() {
    // Built on the first call, so registrations run by static initialisers in other source files
    // find it ready whatever order they start in.
    static std::map<std::string, std::unique_ptr<ClassInfo>> table;
    return table;
}
}  // namespace

ClassInfo& ClassRegistry::Insert(const std::string& name) {
    // operator[] makes an empty slot for a new name; a filled one means the name is taken.
    auto& slot = Table()[name];
    if (slot) {
        // Two C++ classes with one name would make scene files ambiguous: a build fault.
        std::fprintf(stderr, "fatal: two component classes are named %s\n", name.c_str());
        std::abort();
    }
    slot = std::make_unique<ClassInfo>();
    slot->name = name;
    return *slot;
}

const ClassInfo* ClassRegistry::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

const std::map<std::string, std::unique_ptr<ClassInfo>>& ClassRegistry::All() {
    return Table();
}

}  // namespace df
