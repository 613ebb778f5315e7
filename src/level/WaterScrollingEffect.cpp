#include "level/WaterScrollingEffect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/ScrollingQuad.h"

namespace df {

void WaterScrollingEffect::Reflect(Reflector<WaterScrollingEffect>& r) {
    r.Field("speed", &WaterScrollingEffect::speed);
}

void WaterScrollingEffect::Start() {
    water = GetComponent<ScrollingQuad>();
}

void WaterScrollingEffect::Update() {
    if (water) {
        // Wrapped in double first: a long level's clock times the speed loses the fraction in
        // float.
        const double offset = Time::timeAsDouble() * speed;
        water->SetTextureOffset(
            {static_cast<float>(offset - std::floor(offset)), water->textureOffset.y});
    }
}

DF_REGISTER_COMPONENT(WaterScrollingEffect);

}  // namespace df
