#include <stb_image.h>

#include <cmath>
#include <filesystem>

#include "RenderFixture.h"
#include "modes/common/CarCatalog.h"
#include "scenes/CarPicture.h"

namespace {

struct Coverage {
    int opaque = 0;  // pixels the car covers
    int paint = 0;   // of them, pixels in (a lit or shaded tone of) the car's body colour
    bool clearCorners = true;
};

// A pixel shows the paint when its colour is the body colour scaled by the light, give or take.
bool showsPaint(const uint8_t* p, glm::vec4 body) {
    glm::vec3 c(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f), b(body);
    float scale = glm::dot(c, b) / std::max(glm::dot(b, b), 1e-4f);
    if (scale < 0.45f || scale > 1.5f) return false;
    return glm::length(c - b * scale) < 0.12f;
}

Coverage measure(const uint8_t* px, int w, int h, glm::vec4 body) {
    Coverage c;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = px + (static_cast<size_t>(y) * w + x) * 4;
            bool edge = (x < 3 || x >= w - 3) && (y < 3 || y >= h - 3);
            if (edge && p[3] != 0) c.clearCorners = false;
            if (p[3] < 250) continue;
            ++c.opaque;
            if (showsPaint(p, body)) ++c.paint;
        }
    return c;
}

class CarPictureTest : public WindowTest {};

// Each car's picture, drawn by the renderer from the car itself, shows the car in its body
// colour on a transparent background; the shipped pictures are those drawings.
TEST_F(CarPictureTest, EveryCarsPictureShowsItsPaintOnAClearBackground) {
    const CarCatalog& cat = CarCatalog::shipped();
    ASSERT_EQ(cat.count(), 18);
    for (int i = 0; i < cat.count(); ++i) {
        glm::vec4 body = cat.car(i)->bodyColor;
        CarPictureImage img = CarPicture::render(i);
        ASSERT_EQ(img.width, CarPicture::kWidth) << i;
        ASSERT_EQ(img.height, CarPicture::kHeight) << i;
        Coverage fresh = measure(img.rgba.data(), img.width, img.height, body);
        EXPECT_TRUE(fresh.clearCorners) << i;
        EXPECT_GT(fresh.opaque, img.width * img.height / 25)
            << i << ": the car is lost in the frame";
        EXPECT_LT(fresh.opaque, img.width * img.height / 2) << i << ": the car overfills the frame";
        EXPECT_GT(fresh.paint, fresh.opaque / 10)
            << i << ": " << cat.car(i)->name << " does not show its body colour";

        std::string path = std::string(RAVELOCK_DATA_DIR) + "/ImageCar/" + CarPicture::fileName(i);
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(data, nullptr) << path;
        Coverage shipped = measure(data, w, h, body);
        int sameAlpha = 0;
        if (w == img.width && h == img.height)
            for (int p = 0; p < w * h; ++p)
                if (std::abs(data[p * 4 + 3] - img.rgba[static_cast<size_t>(p) * 4 + 3]) < 40)
                    ++sameAlpha;
        stbi_image_free(data);
        EXPECT_TRUE(shipped.clearCorners) << path;
        EXPECT_GT(shipped.paint, shipped.opaque / 10) << path;
        // Drawn from this car: the same outline, give or take the GL drivers' rounding.
        EXPECT_GT(sameAlpha, w * h * 97 / 100)
            << path << " is out of date: run ravelock-car-pictures";
    }
}

TEST_F(CarPictureTest, NoPictureOutsideTheCatalogue) {
    EXPECT_TRUE(CarPicture::render(18).empty());
    EXPECT_TRUE(CarPicture::render(-1).empty());
}

}  // namespace
