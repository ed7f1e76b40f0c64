// Renders the garage list's car pictures from the real cars with the game's renderer, offscreen:
//
//     build/release/ravelock-car-pictures [--out data/ImageCar] [--only N...] [--preview FILE]
//
// writes Car_<N>.png (256×128, transparent background) for every car of data/cars.json. Run it
// after changing a car and commit the pictures. --preview also writes a contact sheet of the
// pictures on a grey background, four to a row.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "modes/common/CarCatalog.h"
#include "platform/engine/Log.h"
#include "platform/render/WindowHost.h"
#include "scenes/CarPicture.h"

// Reads the options, opens the window, then handles each chosen car in a single loop that renders
// it, blends it into the contact sheet and writes its file. Wrong usage returns 2. A missing
// catalogue or window ends the run with 1, while a picture that cannot be written also gives 1 but
// lets the remaining cars go on.
int main(int argc, char** argv) {
    std::string out = std::string(RAVELOCK_DATA_DIR) + "/ImageCar";
    std::vector<int> only;
    std::string preview;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last, without its value, fails this test and ends in the usage message.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--preview" && i + 1 < argc) {
            preview = argv[++i];
        } else if (a == "--only") {
            while (i + 1 < argc && argv[i + 1][0] != '-') only.push_back(std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--out DIR] [--only N...] [--preview FILE]\n", argv[0]);
            return 2;
        }
    }
    // The final 0 leaves a driver already set in the environment as it is.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const CarCatalog& cars = CarCatalog::shipped();
    if (cars.count() == 0) {
        std::fprintf(stderr, "the car catalogue could not be read (see the log above)\n");
        return 1;
    }
    // Also taken when --only is given with no numbers after it.
    if (only.empty())
        for (int i = 0; i < cars.count(); ++i) only.push_back(i);
    engine::WindowOptions o;
    o.width = 320;
    o.height = 200;
    o.vsync = false;
    // Must come before the first render, which draws with the game's GL renderer.
    if (!engine::WindowHost::open(o)) {
        std::fprintf(stderr, "no GL window could be opened\n");
        return 1;
    }
    std::filesystem::create_directories(out);
    int rc = 0;
    // The 8 extra pixels leave a margin of 4 on each side of a picture.
    const int cols = 4, cw = CarPicture::kWidth + 8, ch = CarPicture::kHeight + 8;
    // Rounds up, so a part-filled row gets its space: 5 cars give (5 + 3) / 4 = 2 rows.
    const int rows = (static_cast<int>(only.size()) + cols - 1) / cols;
    CarPictureImage sheet{cols * cw, rows * ch, {}};
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
    // Fills the sheet with opaque grey. The blending below changes only the three colour bytes, so
    // alpha stays 255.
    for (size_t p = 0; p < sheet.rgba.size(); p += 4) {
        sheet.rgba[p] = 136, sheet.rgba[p + 1] = 150, sheet.rgba[p + 2] = 166,
        sheet.rgba[p + 3] = 255;
    }
    for (size_t n = 0; n < only.size(); ++n) {
        int i = only[n];
        CarPictureImage img = CarPicture::render(i);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* src = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
                // Picture 5 falls in column 1 of row 1, so its left edge is at cw + 4 and its top
                // at ch + 4.
                int sx = static_cast<int>(n % cols) * cw + 4 + x;
                int sy = static_cast<int>(n / cols) * ch + 4 + y;
                uint8_t* dst = &sheet.rgba[(static_cast<size_t>(sy) * sheet.width + sx) * 4];
                // Weighs picture against background by alpha: colour 200 at alpha 128 over 136
                // gives (25600 + 17272) / 255 = 168.
                for (int c = 0; c < 3; ++c)
                    dst[c] =
                        static_cast<uint8_t>((src[c] * src[3] + dst[c] * (255 - src[3])) / 255);
            }
        std::string path = (std::filesystem::path(out) / CarPicture::fileName(i)).string();
        // The sheet already has this car by now, so a failed write does not remove it from the
        // preview.
        if (!CarPicture::savePng(img, path)) {
            std::fprintf(stderr, "car %d: could not render or write %s\n", i, path.c_str());
            rc = 1;
            continue;
        }
        std::printf("%s\n", path.c_str());
    }
    // The sheet is composed on every run but written only when a file was named.
    if (!preview.empty() && !CarPicture::savePng(sheet, preview)) {
        std::fprintf(stderr, "could not write %s\n", preview.c_str());
        rc = 1;
    }
    engine::WindowHost::close();
    return rc;
}
