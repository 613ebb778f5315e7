/*
 * Registers the listener component, which reflects no fields of its own.
 */
#include "platform/audio/AudioListener.h"

namespace df {

DF_REGISTER_COMPONENT(AudioListener);

}  // namespace df
