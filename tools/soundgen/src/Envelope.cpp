/*
 * Turns a time into a note's level: Level chooses between silence, the held curve from HeldLevel
 * and the release.
 */
#include "Envelope.h"

namespace df::soundgen {

double Envelope::HeldLevel(double t) const {
    if (t < attack) {
        return t / attack;
    }
    const double intoDecay = t - attack;
    if (decay <= 0.0 || intoDecay >= decay) {
        return sustain;
    }
    const double remaining = 1.0 - intoDecay / decay;
    return sustain + (1.0 - sustain) * remaining * remaining;
}

double Envelope::Level(double t, double held) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < held) {
        return HeldLevel(t);
    }
    const double intoRelease = t - held;
    if (release <= 0.0 || intoRelease >= release) {
        return 0.0;
    }
    const double remaining = 1.0 - intoRelease / release;
    // Release falls from the level reached at let-go, so a note dropped mid-attack doesn't jump;
    // halfway through, a quarter is left.
    return HeldLevel(held) * remaining * remaining;
}

}  // namespace df::soundgen
