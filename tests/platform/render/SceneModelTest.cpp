// The render model without a GPU: meshes, materials, cameras, skies, pictures.
#include <gtest/gtest.h>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CarLook.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"
#include "platform/render/Texture.h"

using namespace engine;

class RenderModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        EngineLoop::reset();
        RenderSettings::reset();
    }
    void TearDown() override { EngineLoop::reset(); }
};

TEST_F(RenderModelTest, PrimitivesAreClosedUnitShapesWithOutwardFaces) {
    for (Primitive p : {Primitive::Box, Primitive::Wedge, Primitive::Cylinder, Primitive::Sphere,
                        Primitive::CylinderX}) {
        auto m = Mesh::build(p);
        ASSERT_GT(m->triangleCount(), 0);
        EXPECT_NEAR(m->boundsMax().x - m->boundsMin().x, 1, 1e-4);
        EXPECT_NEAR(m->boundsMax().y - m->boundsMin().y, 1, 1e-4);
        EXPECT_NEAR(m->boundsMax().z - m->boundsMin().z, 1, 1e-4);
        // Every face looks away from the centre (the shapes are convex), so back-face culling
        // never hides a front.
        const auto& v = m->vertices();
        glm::vec3 inside(0.0f);
        for (auto& x : v) inside += x.position / static_cast<float>(v.size());
        for (size_t i = 0; i < v.size(); i += 3) {
            glm::vec3 c = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
            EXPECT_GT(glm::dot(v[i].normal, c - inside), 0) << "primitive " << static_cast<int>(p);
        }
    }
    auto plane = Mesh::primitive(Primitive::Plane);
    EXPECT_EQ(plane->triangleCount(), 2);
    EXPECT_FLOAT_EQ(plane->vertices()[0].normal.y, 1);
    EXPECT_EQ(Mesh::primitive(Primitive::Box), Mesh::primitive(Primitive::Box));  // shared
    // The wheel cylinder lies along X.
    auto wheel = Mesh::build(Primitive::CylinderX, 8);
    bool capAlongX = false;
    for (auto& vx : wheel->vertices()) capAlongX |= std::abs(std::abs(vx.normal.x) - 1) < 1e-5;
    EXPECT_TRUE(capAlongX);
}

TEST_F(RenderModelTest, LevelGeometryBecomesAMeshAndIncompleteTrianglesAreDropped) {
    std::vector<glm::vec3> tri = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {5, 5, 5}};
    auto m = Mesh::fromTriangles(tri);
    EXPECT_EQ(m->triangleCount(), 1);
    EXPECT_NEAR(m->vertices()[0].normal.y, 1, 1e-6);  // counter-clockwise from above
    EXPECT_FLOAT_EQ(m->vertices()[1].uv.x, 1);        // world XZ when no UVs are given
    // A degenerate triangle gets a usable normal instead of NaN.
    auto d = Mesh::fromTriangles({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    EXPECT_FALSE(std::isnan(d->vertices()[0].normal.x));
}

TEST_F(RenderModelTest, MaterialsAnswerByPropertyName) {
    auto m = Material::create("Reflective/Bumped Specular", {1, 0, 0, 1});
    EXPECT_FALSE(m->isTransparent());
    m->setColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(m->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(m->getColor("_Color"), glm::vec4(0, 1, 0, 1));
    m->setTextureOffset("_MainTex", {1.6f, 0.25f});
    EXPECT_EQ(m->mainTextureOffset, glm::vec2(1.6f, 0.25f));
    m->setFloat("_Rotation", 12.5f);
    EXPECT_FLOAT_EQ(m->getFloat("_Rotation"), 12.5f);
    EXPECT_FLOAT_EQ(m->getFloat("_Missing", -3), -3);
    m->setShader("Transparent/Bumped Specular");  // the ghost car
    EXPECT_TRUE(m->isTransparent());
    EXPECT_EQ(m->shaderName, "Transparent/Bumped Specular");
    // Shared: every renderer with this material sees the new paint.
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B");
    auto* ra = MeshRenderer::addPrimitive(a, Primitive::Box, m);
    auto* rb = MeshRenderer::addPrimitive(b, Primitive::Box, m);
    m->setColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(ra->material->color, rb->material->color);
    auto c = m->clone();
    c->setColor("_Color", {1, 1, 1, 1});
    EXPECT_EQ(m->color, glm::vec4(0, 0, 1, 1));
}

TEST_F(RenderModelTest, TheMainCameraIsTheFirstEnabledTaggedOne) {
    auto* plain = GameObject::create("Plain")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain);
    auto* taggedObj = GameObject::create("Tagged");
    taggedObj->setTag("MainCamera");
    auto* tagged = taggedObj->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->setEnabled(true);
    taggedObj->setActive(false);
    EXPECT_EQ(Camera::main(), plain);
    plain->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    // A point straight ahead lands in the middle of the view, at its distance.
    taggedObj->setActive(true);
    taggedObj->transform().setPosition({0, 0, 10});
    glm::vec3 v = tagged->worldToViewportPoint({0, 0, 0}, 16.0f / 9.0f);
    EXPECT_NEAR(v.x, 0.5f, 1e-5);
    EXPECT_NEAR(v.y, 0.5f, 1e-5);
    EXPECT_NEAR(v.z, 10, 1e-4);
}

// Of several tagged cameras the one first in scene order wins, however they were made, moved or
// destroyed.
TEST_F(RenderModelTest, TheMainCameraFollowsSceneOrder) {
    auto* world = GameObject::create("World");
    auto tagged = [](const char* name, GameObject* parent) {
        auto* g = GameObject::create(name, parent);
        g->setTag("MainCamera");
        return g->addComponent<Camera>();
    };
    auto* plainFirst = GameObject::create("Plain", world)->addComponent<Camera>();
    auto* a = tagged("A", world);
    auto* b = tagged("B", world);
    EXPECT_EQ(Camera::main(), a);
    b->gameObject().setSiblingIndex(0);
    EXPECT_EQ(Camera::main(), b);
    // A camera deep under the first child comes before one on a later child.
    auto* holder = GameObject::create("Holder", world);
    holder->setSiblingIndex(0);
    auto* deep = tagged("Deep", GameObject::create("Arm", holder));
    EXPECT_EQ(Camera::main(), deep);
    // Of two cameras on one object, the first added.
    auto* second = deep->gameObject().addComponent<Camera>();
    EXPECT_EQ(Camera::main(), deep);
    deep->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    GameObject::destroy(holder);
    EngineLoop::frame(0.02);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject().setParent(&a->gameObject());
    EXPECT_EQ(Camera::main(), a);
    a->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), plainFirst);
    // A tagged camera on a later root stands in while the earlier ones are off, and gives way
    // to a child of the first root again.
    auto* laterRoot = tagged("Later", nullptr);
    EXPECT_EQ(Camera::main(), laterRoot);
    a->gameObject().setActive(true);
    EXPECT_EQ(Camera::main(), a);
}

TEST_F(RenderModelTest, SkiesAndQualityLevels) {
    for (int i = 0; i < Sky::kCount; ++i) {
        Material* m = Sky::material(i);
        EXPECT_TRUE(m->isSky());
        EXPECT_EQ(&Sky::lookOf(m), &Sky::look(i));
        EXPECT_EQ(Sky::material(i), m);  // stable for the whole run
        EXPECT_FALSE(Sky::clouds(i).empty());
    }
    EXPECT_EQ(Sky::look(3).moon, true);
    EXPECT_EQ(Sky::material(-4), Sky::material(0));
    EXPECT_EQ(Sky::material(99), Sky::material(6));

    RenderSettings::setQualityLevel(2);
    QualityLevel low = RenderSettings::quality();
    RenderSettings::setQualityLevel(5);
    QualityLevel high = RenderSettings::quality();
    EXPECT_LT(low.shadowResolution, high.shadowResolution);
    EXPECT_LT(low.resolutionScale, high.resolutionScale + 1e-6f);
    RenderSettings::setQualityLevel(42);
    EXPECT_EQ(RenderSettings::qualityLevel(), 5);
}

TEST_F(RenderModelTest, PicturesLoadByNameAndNamesStayInsideTheDataFolder) {
    Texture::clearCache();
    LogCapture log;
    auto coin = Texture::load("coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(Texture::load("sprites/coin")->width(), coin->width());
    EXPECT_TRUE(Texture::load("Flags/us_64"));
    EXPECT_FALSE(Texture::load("no_such_picture"));
    EXPECT_FALSE(Texture::load("no_such_picture"));
    EXPECT_EQ(log.count("no_such_picture"), 1);  // one line, however often it is asked for
    EXPECT_FALSE(Texture::load("../../etc/passwd"));
    EXPECT_FALSE(Texture::load("/etc/passwd"));
    EXPECT_TRUE(log.contains("refused"));
}

TEST_F(RenderModelTest, CarLookDressesABuiltCarOnce) {
    auto* car = GameObject::create("Car");
    auto* body = GameObject::create("Body", car);
    body->transform().setLocalScale({1.8f, 0.6f, 4});
    for (const char* w : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) GameObject::create(w, car);
    auto paint = CarLook::decorate(car, {0.9f, 0.2f, 0.1f, 1});
    ASSERT_TRUE(paint);
    EXPECT_EQ(body->getComponent<MeshRenderer>()->material, paint);
    EXPECT_TRUE(car->findChild("WheelRL")->getComponent<MeshRenderer>());
    EXPECT_TRUE(car->findChild("Body/Cabin"));
    EXPECT_EQ(CarLook::decorate(car, {0, 0, 0, 1}), paint);
    EXPECT_EQ(body->getComponents<MeshRenderer>().size(), 1u);
    EXPECT_EQ(CarLook::decorate(GameObject::create("NoBody"), {1, 1, 1, 1}), nullptr);
}
