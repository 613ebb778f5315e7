/*
 * Registers the waypoint marker as a component; it has no fields to reflect.
 */
#include "platforms/PathDefinition.h"

namespace df {

DF_REGISTER_COMPONENT(PathDefinition);

}  // namespace df
