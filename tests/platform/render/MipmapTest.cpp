// Mipmaps made on the CPU: the levels a smooth texture is given, against the driver's own.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/GlShader.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

using namespace engine;

namespace {

// Texels with all four channels (alpha too) at one value.
std::vector<uint8_t> grey(std::initializer_list<int> values) {
    std::vector<uint8_t> px;
    for (int v : values) px.insert(px.end(), 4, static_cast<uint8_t>(v));
    return px;
}

}  // namespace

TEST(MipmapHalvingTest, EachTexelIsTheRoundedMeanOfItsBlock) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<uint8_t> in;
        std::vector<uint8_t> out;
    };
    const Case cases[] = {
        {"2x2 rounds to nearest", 2, 2, grey({0, 1, 1, 0}), grey({1})},
        {"2x2 rounds down below a half", 2, 2, grey({0, 0, 1, 0}), grey({0})},
        {"4x2 halves each side", 4, 2, grey({0, 4, 100, 100, 8, 12, 200, 200}), grey({6, 150})},
        {"3x3 leaves the odd row and column out", 3, 3,
         grey({4, 8, 255, 12, 16, 255, 255, 255, 255}), grey({10})},
        {"1x4 halves only the height", 1, 4, grey({10, 20, 30, 50}), grey({15, 40})},
        {"4x1 halves only the width", 4, 1, grey({10, 20, 30, 50}), grey({15, 40})},
        {"1x1 stays as it is", 1, 1, grey({77}), grey({77})},
        {"white stays white", 2, 2, grey({255, 255, 255, 255}), grey({255})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texture::halved(c.in, c.w, c.h), c.out) << c.what;
    }
}

TEST(MipmapHalvingTest, ATooShortPictureGivesABlankLevelWithoutReadingPastIt) {
    std::vector<uint8_t> shortOne(10, 200);  // a 4x4 picture needs 64 bytes
    std::vector<uint8_t> out = Texture::halved(shortOne, 4, 4);
    EXPECT_EQ(out, std::vector<uint8_t>(2 * 2 * 4, 0));
}

class MipmapUploadTest : public WindowTest {};

// Every level down to 1x1 is there (a missing one would leave the texture incomplete and
// sample black), and each is what the driver's own mipmaps would hold.
TEST_F(MipmapUploadTest, ASmoothTextureGetsEveryLevelAsTheDriverWouldMakeIt) {
    if (GlShader::es()) GTEST_SKIP() << "GLES cannot read a texture level back";
    const int w = 64, h = 16;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 37 + i / 7) % 256);
    Texture tex(w, h, px, "mipmap_test");
    tex.smooth = true;
    const unsigned ours = Renderer::textureFor(tex);
    ASSERT_NE(ours, 0u);

    unsigned theirs = 0;
    glGenTextures(1, &theirs);
    glBindTexture(GL_TEXTURE_2D, theirs);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glGenerateMipmap(GL_TEXTURE_2D);

    auto level = [](unsigned id, int n, int lw, int lh) {
        std::vector<uint8_t> out(static_cast<size_t>(lw) * lh * 4);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, n, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    };
    int levels = 0;
    for (int n = 0, lw = w, lh = h;; ++n) {
        GLint gw = 0, gh = 0;
        glBindTexture(GL_TEXTURE_2D, ours);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_WIDTH, &gw);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_HEIGHT, &gh);
        ASSERT_EQ(gw, lw) << "level " << n;
        ASSERT_EQ(gh, lh) << "level " << n;
        std::vector<uint8_t> a = level(ours, n, lw, lh), b = level(theirs, n, lw, lh);
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        // The driver filters each level from the one above in its own precision; a step of
        // rounding per level is all that may differ.
        EXPECT_LE(worst, n) << "level " << n;
        ++levels;
        if (lw == 1 && lh == 1) break;
        lw = std::max(lw / 2, 1);
        lh = std::max(lh / 2, 1);
    }
    EXPECT_EQ(levels, 7) << "64x16 down to 1x1";
    glDeleteTextures(1, &theirs);
    glBindTexture(GL_TEXTURE_2D, 0);
}
