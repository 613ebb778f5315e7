/*
 * Lists LevelMapType's fields by name for the Reflector and registers the component; a new field
 * needs its own line here.
 */
#include "values/LevelMapType.h"

namespace df {

void LevelMapType::Reflect(Reflector<LevelMapType>& r) {
    r.Field("levelType", &LevelMapType::levelType);
    r.Field("playerNoLimitLife", &LevelMapType::playerNoLimitLife);
    r.Field("controllerType", &LevelMapType::controllerType);
    r.Field("forceLoadScene", &LevelMapType::forceLoadScene);
    r.Field("sceneName", &LevelMapType::sceneName);
}

DF_REGISTER_COMPONENT(LevelMapType);

}  // namespace df
