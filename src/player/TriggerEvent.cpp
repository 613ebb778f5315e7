#include "player/TriggerEvent.h"

namespace df {

DF_REGISTER_COMPONENT(TriggerEvent);

}  // namespace df
