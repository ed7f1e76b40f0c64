#pragma once
// "Playground": a developer scene for driving and physics. Flat ground with a ramp, a jump, a
// wall of loose boxes and a trigger volume; the player's car ("Player", tag "Player") in the
// middle with the follow camera ("MainCamera") behind it; three computer cars ("AICar0".."AICar2")
// on the waypoint loop "AIRoute" round the field, and "Chaser", which chases the player.
// Objects carry no renderers: cars are "Body" plus four "Wheel.." children whose local scales give
// their sizes (box size; wheel width and diameter along X, Y, Z), the props are unit cubes scaled
// to size.
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Scene;
}

namespace scenes {

void buildPlayground(engine::Scene& scene);
// Gives the playground its look: boxes for its blocks, the toy-car look for its cars, a camera on
// the follow camera's object and a sky. The registered "Playground" scene is built and dressed.
void dressPlayground(engine::Scene& scene);

// The corners of the computer cars' loop, in driving order (tests, the autopilot).
std::vector<glm::vec3> playgroundLoop();

}  // namespace scenes
