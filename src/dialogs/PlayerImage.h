/*
 * Defines a numbered set of portraits as plain data, with the reader and copier the field loader
 * needs to fill lists of them.
 */
#pragma once

#include "dialogs/RecordFields.h"
#include "platform/render/SpriteRef.h"

namespace df {

// One hero character's portraits for the dialog panel.
struct PlayerImage {
    // The key that DialogPlayerImages::GetListImage compares with the hero's ID; with duplicates,
    // the earlier set in the list is found.
    int ID = 0;
    SpriteRef Normal, Cry, Sad, Smile, Angry;
};

template <>
struct FieldTraits<PlayerImage> {
    static bool Read(const nlohmann::json& j, PlayerImage& v, const LoadContext& ctx) {
        using dialog_detail::Member;
        // The strings are the exact JSON keys; one that is missing from the data leaves its member
        // unchanged.
        return dialog_detail::ReadRecord<PlayerImage>(j, v, ctx,
                                                      {{"ID", Member(&PlayerImage::ID)},
                                                       {"Normal", Member(&PlayerImage::Normal)},
                                                       {"Cry", Member(&PlayerImage::Cry)},
                                                       {"Sad", Member(&PlayerImage::Sad)},
                                                       {"Smile", Member(&PlayerImage::Smile)},
                                                       {"Angry", Member(&PlayerImage::Angry)}});
    }
    // Member-wise assignment is enough here; the clone map is not consulted.
    static void Copy(const PlayerImage& a, PlayerImage& b, const CloneMap&) { b = a; }
};

}  // namespace df
