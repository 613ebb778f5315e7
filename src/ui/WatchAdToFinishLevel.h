#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// The in-level skip button: a watched rewarded video moves on to the next level.
class WatchAdToFinishLevel : public Component {
  public:
    void OnDestroy() override;

    void WatchAd();

    static void Reflect(Reflector<WatchAdToFinishLevel>& r);

  private:
    void OnResult(bool isSuccess, int rewarded);

    int resultId_ = 0;
};

}  // namespace df
