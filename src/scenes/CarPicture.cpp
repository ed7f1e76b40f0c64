/*
 * Renders a catalogue car to a straight-alpha image and can write that image as a PNG. The car, a
 * sun and a camera are built in a freshly reset world and drawn twice, over black and over white.
 * Transparency comes from comparing the two frames, which are then averaged down to the requested
 * size. Fog and skybox are global render settings, so they are saved first and put back before the
 * frames are used.
 */
#include "scenes/CarPicture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "modes/common/CarBuilder.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"

namespace {

// Drawn at twice the size and averaged down: smooth edges without multisampling.
constexpr int kSuper = 2;

// Holds the global render settings that render() overrides, so they can be restored afterwards.
struct Look {
    bool fog;
    engine::Material* sky;
};

// Draws one frame and reads it back; a failed read or a size other than w × h gives an empty
// vector, which render() takes as failure.
std::vector<uint8_t> frameOn(engine::Camera& cam, glm::vec4 background, int w, int h) {
    cam.backgroundColor = background;
    engine::Renderer::drawFrame(w, h);
    std::vector<uint8_t> px;
    int rw = 0, rh = 0;
    if (!engine::Renderer::readFrame(px, rw, rh) || rw != w || rh != h) return {};
    return px;
}

}  // namespace

std::string CarPicture::fileName(int index) {
    return "Car_" + std::to_string(index) + ".png";
}

CarPictureImage CarPicture::render(int index, int width, int height) {
    CarPictureImage out;
    const CarModel* model = CarCatalog::shipped().car(index);
    // Returning here leaves the world and the render settings untouched; past this point both must
    // be cleaned up before returning.
    if (!model || !engine::Renderer::ready() || width <= 0 || height <= 0) return out;
    engine::EngineLoop::reset();
    Look saved{engine::RenderSettings::fog, engine::RenderSettings::skybox};
    engine::RenderSettings::fog = false;
    engine::RenderSettings::skybox = nullptr;

    // The car stands on the ground plane y = 0, its wheelbase centred on the origin.
    float rest = engine::CarBuilder::restHeight(model->parameters());
    engine::GameObject* car = ::CarBuilder::carTemplate(index).instantiate({0, rest, 0});
    // Kinematic body and disabled controller keep the car at its rest height while it is drawn.
    if (auto* rb = car->getComponent<engine::Rigidbody>()) rb->setKinematic(true);
    if (auto* cc = car->getComponent<engine::CarController>()) cc->setEnabled(false);

    auto* sunObj = engine::GameObject::create("Sun");
    auto* sun = sunObj->addComponent<engine::Light>();
    sun->intensity = 1.15f;
    sun->shadows = false;  // no ground to fall on
    sunObj->transform().setEulerAngles({-48, -35, 0});

    // Front right three-quarter, from a little above; a long lens keeps the scale common.
    auto* camObj = engine::GameObject::create("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<engine::Camera>();
    cam->fieldOfView = 8.8f;
    cam->nearClipPlane = 5.0f;
    cam->farClipPlane = 80.0f;
    glm::vec3 target(0, 1.0f, 0);
    glm::vec3 from = glm::normalize(glm::vec3(0.78f, 0.34f, -0.58f)) * 30.0f;
    camObj->transform().setPosition(target + from);
    camObj->transform().lookAt(target);

    int w = width * kSuper, h = height * kSuper;
    std::vector<uint8_t> black = frameOn(*cam, {0, 0, 0, 1}, w, h);
    std::vector<uint8_t> white = frameOn(*cam, {1, 1, 1, 1}, w, h);
    // The frames are already copied out, so the world can go; restoring comes before the failure
    // check so that a failed read restores too.
    engine::EngineLoop::reset();
    engine::RenderSettings::fog = saved.fog;
    engine::RenderSettings::skybox = saved.sky;
    if (black.empty() || white.empty()) return out;

    // Over black a pixel shows colour × alpha, over white that plus (1 - alpha): the two give
    // both back. Then each 2×2 block is averaged, weighting colour by coverage.
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum[3] = {0, 0, 0}, cover = 0;
            for (int dy = 0; dy < kSuper; ++dy)
                for (int dx = 0; dx < kSuper; ++dx) {
                    size_t i = (static_cast<size_t>(y * kSuper + dy) * w + (x * kSuper + dx)) * 4;
                    float a = 0;
                    // White minus black is 255 × (1 - alpha) per channel. Black 102 and white 204
                    // give alpha 0.6, and colour 0.4 / 0.6, stored as 170.
                    for (int c = 0; c < 3; ++c) a += 1.0f - (white[i + c] - black[i + c]) / 255.0f;
                    a = std::clamp(a / 3.0f, 0.0f, 1.0f);
                    for (int c = 0; c < 3; ++c) sum[c] += black[i + c] / 255.0f;  // = colour × a
                    cover += a;
                }
            size_t o = (static_cast<size_t>(y) * width + x) * 4;
            float alpha = cover / (kSuper * kSuper);
            // Nearly empty pixels stay transparent black, which also keeps the division by cover
            // away from zero.
            if (alpha < 1.0f / 255.0f) continue;
            for (int c = 0; c < 3; ++c)
                out.rgba[o + c] = static_cast<uint8_t>(
                    std::lround(std::clamp(sum[c] / cover, 0.0f, 1.0f) * 255.0f));
            out.rgba[o + 3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    return out;
}

bool CarPicture::savePng(const CarPictureImage& image, const std::string& path) {
    if (image.empty()) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}
