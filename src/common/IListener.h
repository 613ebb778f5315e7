#pragma once

namespace df {

// The level events, raised by the session manager on every active component that listens.
class IListener {
  public:
    virtual ~IListener() = default;
    virtual void IPlay() {}
    virtual void ISuccess() {}
    virtual void IPause() {}
    virtual void IUnPause() {}
    virtual void IGameOver() {}
    virtual void IOnRespawn() {}
    virtual void IOnStopMovingOn() {}
    virtual void IOnStopMovingOff() {}
};

}  // namespace df
