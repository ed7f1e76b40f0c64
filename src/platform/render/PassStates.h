#pragma once
// Inside the renderer: the GL states of each pass, set the same way where the passes draw and
// where the shader warm-up draws (a software driver compiles a shader variant for each set of
// states, so a warm-up with other states would compile for nothing).
namespace engine::rendering {

void shadowPassState();
void opaqueState();
// The sky is on the far plane: drawn only where nothing else is, and writes no depth.
void skyState();
void transparentState();
// The scaled 3D view laid over the window.
void copyState();

}  // namespace engine::rendering
