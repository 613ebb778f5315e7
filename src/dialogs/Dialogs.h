/*
 * Defines a conversation line as plain data and teaches the field loader to read and copy it, with
 * one reader per JSON key.
 */
#pragma once

#include <string>

#include "dialogs/RecordFields.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/SpriteRef.h"

namespace df {

// One line of a conversation, with the two portraits shown while it is on screen.
struct Dialogs {
    SpriteRef leftIcon;
    SpriteRef rightIcon;
    // Picks the speaking side: true uses the left bubble and dims the right portrait, false the
    // reverse.
    bool isLeftFirst = false;
    std::string messages;
    AudioClipPtr soundMessages;
};

template <>
struct FieldTraits<Dialogs> {
    static bool Read(const nlohmann::json& j, Dialogs& v, const LoadContext& ctx) {
        using dialog_detail::Member;
        // Keys left out keep the value v already had. A new member needs its own entry here, or
        // its key is reported as unknown.
        return dialog_detail::ReadRecord<Dialogs>(
            j, v, ctx,
            {{"leftIcon", Member(&Dialogs::leftIcon)},
             {"rightIcon", Member(&Dialogs::rightIcon)},
             {"isLeftFirst", Member(&Dialogs::isLeftFirst)},
             {"messages", Member(&Dialogs::messages)},
             {"soundMessages", Member(&Dialogs::soundMessages)}});
    }
    static void Copy(const Dialogs& a, Dialogs& b, const CloneMap&) { b = a; }
};

}  // namespace df
