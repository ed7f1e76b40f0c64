// Data files are read only when they are regular files within their limit, and pictures only
// when their header gives a size within the side limit: a pipe, an endless device or a huge file
// in the data folder can neither hang the game nor take its memory, and each is said once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/HostileFiles.h"
#include "common/TempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/FileLimits.h"
#include "platform/engine/Log.h"
#include "platform/render/FontFile.h"
#include "platform/render/Texture.h"

namespace fs = std::filesystem;
using engine::FileLimits;

namespace {

TEST(FileLimits, OnlyARegularFileWithinTheLimitIsRead) {
    engine::Log::setStderr(false);
    testutil::TempDir tmp("ravelock-limits");
    constexpr uint64_t kLimit = 1000;
    testutil::makePipe(tmp / "pipe");
    testutil::linkToZero(tmp / "zero");
    fs::create_directory(tmp / "folder");
    testutil::sparseFile(tmp / "huge", kLimit + 1);
    testutil::writeFile(tmp / "full", std::string(kLimit, 'a'));
    testutil::writeFile(tmp / "empty", "");
    fs::create_symlink(tmp / "full", tmp / "link-to-full");

    struct Case {
        const char* file;
        const char* refused;  // nullptr: it reads
    };
    const Case cases[] = {
        {"pipe", "not a regular file (a pipe)"},
        {"zero", "not a regular file (a device)"},
        {"folder", "not a regular file (a folder)"},
        {"huge", "too large (1001 bytes; at most 1000)"},
        {"missing", "no such file"},
        {"full", nullptr},
        {"empty", nullptr},
        {"link-to-full", nullptr},  // a link is judged by what it points to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (tmp / c.file).string();
        std::string why;
        auto bytes = FileLimits::read(path, kLimit, why);
        if (c.refused) {
            EXPECT_EQ(FileLimits::refusal(path, kLimit), c.refused);
            EXPECT_FALSE(bytes);
            EXPECT_EQ(why, c.refused);
        } else {
            EXPECT_EQ(FileLimits::refusal(path, kLimit), "");
            ASSERT_TRUE(bytes) << why;
            EXPECT_EQ(*bytes, std::string(fs::file_size(path), 'a'));
        }
    }
}

TEST(FileLimits, APicturesSizeIsTakenFromItsHeaderBeforeAnyPixel) {
    struct Case {
        std::string bytes;
        const char* refused;  // nullptr: it may be decoded
    };
    const Case cases[] = {
        {testutil::pngHeader(16000, 16000),
         "too large a picture (16000 x 16000 pixels; at most 4096 a side)"},
        {testutil::pngHeader(4097, 1),
         "too large a picture (4097 x 1 pixels; at most 4096 a side)"},
        {testutil::pngHeader(1, 4097),
         "too large a picture (1 x 4097 pixels; at most 4096 a side)"},
        {testutil::pngHeader(4096, 4096), nullptr},
        {testutil::pngHeader(0, 16), "not a readable picture"},
        {"\x89PNG\r\n\x1a\n", "not a readable picture"},
        {"GIF89a........", "not a PNG or JPEG picture"},
        {"", "no data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused ? c.refused : "accepted");
        EXPECT_EQ(FileLimits::pictureRefusal(c.bytes), c.refused ? c.refused : "");
    }
    // A download's own, smaller side limit goes through the same check.
    std::string why;
    EXPECT_FALSE(engine::Texture::decode(testutil::pngHeader(2000, 10), "icon", &why));
    EXPECT_EQ(why, "too large a picture (2000 x 10 pixels; at most 1024 a side)");
}

// A data folder whose sound, picture and font files are a pipe, a link to /dev/zero, a file
// over the limit and a picture too large by its header.
class BadDataFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        for (const char* sub : {"sounds", "sprites", "fonts"}) fs::create_directory(tmp / sub);
        engine::DataDir::setRoot(tmp.path().string());
        engine::Texture::clearCache();
    }
    void TearDown() override {
        engine::DataDir::setRoot("");
        engine::Texture::clearCache();
    }
    testutil::TempDir tmp{"ravelock-bad-data"};
};

TEST_F(BadDataFolder, ABadSoundIsSaidOnceAndPlaysAsSilence) {
    // Names no other test loads: clips are cached for the whole process.
    testutil::makePipe(tmp / "sounds/limits_pipe.wav");
    testutil::linkToZero(tmp / "sounds/limits_zero.wav");
    testutil::sparseFile(tmp / "sounds/limits_huge.wav", FileLimits::kSoundBytes + 1);
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"limits_pipe", "not a regular file (a pipe)"},
        {"limits_zero", "not a regular file (a device)"},
        {"limits_huge", "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto clip = engine::AudioClip::load(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->length(), 0.0f);
        EXPECT_EQ(clip->path(), "");
        // The device decodes nothing for it and says nothing more.
        EXPECT_FALSE(engine::AudioDevice::decode(*clip, 44100));
        EXPECT_EQ(engine::AudioClip::load(c.name), clip);
        EXPECT_EQ(log.count(c.name), 1);
        EXPECT_EQ(log.count(c.why), 1);
    }
}

TEST_F(BadDataFolder, ABadPictureIsSaidOnceAndDrawnPlain) {
    testutil::writeFile(tmp / "sprites/giant.png", testutil::pngHeader(16000, 16000));
    testutil::makePipe(tmp / "sprites/pipe.png");
    testutil::linkToZero(tmp / "sprites/zero.png");
    testutil::sparseFile(tmp / "sprites/huge.png", FileLimits::kPictureBytes + 1);
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"giant", "16000 x 16000 pixels; at most 4096 a side"},
        {"pipe", "not a regular file (a pipe)"},
        {"zero", "not a regular file (a device)"},
        {"huge", "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_FALSE(engine::Texture::load(c.name));
        EXPECT_FALSE(engine::Texture::load(c.name));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].message.find(c.why), std::string::npos) << log.lines()[0].message;
        EXPECT_NE(log.lines()[0].message.find("sprites/" + std::string(c.name) + ".png"),
                  std::string::npos);
    }
}

TEST_F(BadDataFolder, ABadFontIsPassedOverForTheNextCopy) {
    testutil::makePipe(tmp / "fonts/DejaVuSans.ttf");
    testutil::sparseFile(tmp / "fonts/DejaVuSans-Bold.ttf", FileLimits::kFontBytes + 1);
    const std::string system = "/usr/share/fonts/truetype/dejavu/";
    for (const std::string file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        SCOPED_TRACE(file);
        engine::LogCapture log;
        const std::string found = engine::FontFile::find(file);
        EXPECT_EQ(log.count("font " + (tmp / "fonts" / file).string() + " refused"), 1);
        if (fs::is_regular_file(system + file)) {
            EXPECT_EQ(found, system + file);
            SDL_RWops* rw = engine::FontFile::open(found);
            ASSERT_TRUE(rw);
            EXPECT_EQ(SDL_RWsize(rw), static_cast<Sint64>(fs::file_size(system + file)));
            SDL_RWclose(rw);
        }
    }
    EXPECT_FALSE(engine::FontFile::open((tmp / "fonts/DejaVuSans.ttf").string()));
}

}  // namespace
