#include "platform/core/Object.h"

namespace df {
namespace {
// Run-time objects count down from -1 so they never collide with the positive,
// path-derived identities of templates.
int g_nextInstanceId = -1;
}  // namespace

Object::Object() : instanceId_(g_nextInstanceId--), lifeline_(std::make_shared<Lifeline>()) {
    lifeline_->object = this;
}

Object::~Object() {
    lifeline_->object = nullptr;
}

}  // namespace df
