#include "items/ItemGodStar.h"

namespace df {

void ItemGodStar::Reflect(Reflector<ItemGodStar>& /*r*/) {}

DF_REGISTER_COMPONENT(ItemGodStar);

}  // namespace df
