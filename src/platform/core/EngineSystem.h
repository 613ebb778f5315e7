#pragma once

namespace df {

// A part of the engine layer (physics, rendering, audio, input, UI) that plugs into the frame
// loop. Systems run in the order they were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Step 1 of a frame: read input.
    virtual void OnFrameStart() {}
    // Inside each physics step, after every FixedUpdate: simulate, then report contacts.
    virtual void OnPhysicsStep(float /*dt*/) {}
    // Step 7: draw the frame.
    virtual void OnRender() {}
    // After the frame's destroys and scene switch.
    virtual void OnFrameEnd() {}
    // Right before the objects of the old scene are destroyed, and right after a new scene's
    // objects were created and activated.
    virtual void OnSceneUnloading() {}
    virtual void OnSceneLoaded() {}
};

}  // namespace df
