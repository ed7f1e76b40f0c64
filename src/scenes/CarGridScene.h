#pragma once
// "CarGrid": a show scene for the cars. Six catalogue cars on a two-wide start grid on a long
// straight road: the player's car ("Player", the stored "SelectedVehicle") at the back left,
// five computer cars ("Opponent1".."Opponent5") of other catalogue places, each in a colour of
// its own, that drive off down the road. The follow camera ("MainCamera") sits behind the
// player's car; a CarGridShow on "CarGrid" wrecks cars on demand.
namespace engine {
class Scene;
}

namespace scenes {

void buildCarGrid(engine::Scene& scene);

}  // namespace scenes
