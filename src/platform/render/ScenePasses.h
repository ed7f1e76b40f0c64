#pragma once
// Inside the renderer: the 3D view of one frame, pass by pass. The sun's shadow map first, then
// opaque meshes near to far, the sky where nothing else is, and see-through meshes far to near
// with the particles. Each pass sets its own states (PassStates), which the warm-up shares.
namespace engine::rendering {

// Clears the view's target to the camera's background and draws the passes into it. Leaves the
// 3D view out (stats.view3D false) with no camera, while the warm-up runs, or without programs.
void draw3D(int w, int h);

}  // namespace engine::rendering
