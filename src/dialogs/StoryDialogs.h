/*
 * Defines one conversation line as text plus side, and tells the reflection system how to load it
 * from JSON by field name and how to copy it.
 */
#pragma once

#include <string>

#include "dialogs/RecordFields.h"

namespace df {

// One line of a story screen's conversation.
struct StoryDialogs {
    std::string messages;
    bool IsLeft = false;
};

template <>
struct FieldTraits<StoryDialogs> {
    static bool Read(const nlohmann::json& j, StoryDialogs& v, const LoadContext& ctx) {
        using dialog_detail::Member;
        return dialog_detail::ReadRecord<StoryDialogs>(
            j, v, ctx,
            {{"messages", Member(&StoryDialogs::messages)},
             {"IsLeft", Member(&StoryDialogs::IsLeft)}});
    }
    // Plain assignment is enough: the record holds no object references that the clone map would
    // have to redirect.
    static void Copy(const StoryDialogs& a, StoryDialogs& b, const CloneMap&) { b = a; }
};

}  // namespace df
