#pragma once
// The shape of a punch: a kick away from a value that swings back and forth around it, each
// swing smaller than the one before, and settles exactly on the value at the end. A punch of
// a position or a scale adds strength * PunchWave(t, ...) to the start value.

namespace breakroom::platform::tween {

// The punch's offset, as a fraction of its strength, at progress t (0..1, clamped; NaN counts
// as 0). The punch makes `vibrato` full oscillations over its length: 2 * vibrato half-swings,
// each a sine arch. The first half-swing goes out to exactly +1 (the full strength); half-swing
// k reaches (1 - k / (2 * vibrato)) of it, so the swings die away linearly, and the ones back
// past the start (odd k) are also scaled by `elasticity` (0: never goes back past the start,
// 1: as far back as forward). The wave is 0 at t = 0 and exactly 0 at t = 1.
//  vibrato: oscillations over the whole punch; values below 1 count as 1.
//  elasticity: 0..1 (clamped; NaN counts as 0).
float PunchWave(float t, int vibrato, float elasticity);

}  // namespace breakroom::platform::tween
