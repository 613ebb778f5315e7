/*
 * Turns a parsed JSON document into an AnimatorController. Read is the way in, and private methods
 * take the parts: parameters, clips with their tracks and events, states and transitions. They
 * share the caller's error list, and most are handed a place string saying where in the document
 * they are, so a message can point at the spot.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/SpriteSource.h"

namespace df {

// Reads an animator controller file. Reading goes on past the first problem so that one pass
// reports every mistake as "file: place: problem".
class AnimatorControllerReader {
  public:
    AnimatorControllerReader(const std::string& file, std::vector<std::string>& errors,
                             SpriteSource& sprites);
    // False when anything was wrong.
    bool Read(const nlohmann::json& doc, AnimatorController& out);

  private:
    using json = nlohmann::json;

    void Error(const std::string& place, const std::string& problem);
    bool CheckKeys(const json& j, std::initializer_list<const char*> allowed,
                   const std::string& place);
    // The lower bound defaults to 0, so a field that may be negative needs its own `min`.
    bool Number(const json& j, const char* key, const std::string& place, float& out,
                float min = 0);
    bool Text(const json& j, const char* key, const std::string& place, std::string& out);

    void ReadParameters(const json& list, AnimatorController& out);
    void ReadClip(const json& j, const std::string& place, AnimationClip& clip);
    void ReadTagFrames(const std::string& ref, const std::string& place, AnimationClip& clip);
    void ReadFrameList(const json& list, const std::string& place, AnimationClip& clip);
    void ReadTrack(const json& j, const std::string& place, AnimationTrack& track);
    // The first key of a track fixes how many values its keys carry.
    bool ReadKeyValue(const json& value, const std::string& place, bool first,
                      AnimationTrack& track, AnimationTrack::Key& key);
    void ReadEvent(const json& j, const std::string& place, AnimationEvent& event);
    void ReadStates(const json& list, AnimatorController& out);
    void ReadTransitions(const json& list, bool fromAnyState, const std::string& place,
                         AnimatorController& out);
    bool ReadCondition(const json& j, const std::string& place, const AnimatorController& out,
                       AnimatorCondition& condition);
    // The controller is const here, so a name can only match a state already in `out`; states must
    // be read before the transitions that name them.
    int StateIndex(const json& j, const char* key, const std::string& place,
                   const AnimatorController& out);

    // Held by reference: the caller's string must outlive the reader, and a literal passed to the
    // constructor would leave this dangling.
    const std::string& file_;
    std::vector<std::string>& errors_;
    SpriteSource& sprites_;
    // The list is the caller's and may already hold messages, so its being non-empty does not
    // prove that this read failed.
    size_t errorsBefore_;
};

}  // namespace df
