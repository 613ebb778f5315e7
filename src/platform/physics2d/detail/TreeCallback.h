#pragma once

#include <box2d/box2d.h>

namespace df {

// Adapts a lambda to the callback shape of Box2D's dynamic tree, so queries can walk the
// broadphase directly and learn which child of a chain a proxy stands for.
template <class F>
class TreeCallback {
  public:
    explicit TreeCallback(F f) : f_(std::move(f)) {}
    bool QueryCallback(int32 proxyId) { return f_(proxyId); }
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) { return f_(input, proxyId); }

  private:
    F f_;
};

}  // namespace df
