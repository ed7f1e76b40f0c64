#pragma once
// Inside the renderer: the shader warm-up. Under a software driver, threads in contexts of the
// renderer's share group draw once with each shader variant and set of pass states the first
// pictures need, then the rest a level may ask for, so that the driver's shader cache holds the
// compiled code when the window's context asks for it. The view waits for the first steps only.
namespace engine::rendering {

struct WarmTargets;  // what a warm-up thread draws into

// Lays out the steps: the first pictures' first, then the rest.
void planWarmUp();
// Takes the next steps until none is left (or the renderer shuts down), in the current context.
void warmSteps();
// A thread's end: the view stops waiting once no thread is left to warm it up.
void threadEnded();

}  // namespace engine::rendering
