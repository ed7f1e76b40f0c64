#pragma once
// The garage list's car pictures (data/ImageCar/Car_N.png), drawn by the game's own renderer
// from the real car: every car from the same three-quarter view (front to the right, a little
// from above) at one common scale, so a big car looks big, on a transparent background.
// Needs an open GL window (WindowHost) and an empty world: it clears the world before and after.
#include <cstdint>
#include <string>
#include <vector>

struct CarPictureImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight (not premultiplied) alpha, top row first
    bool empty() const { return rgba.empty(); }
};

class CarPicture {
  public:
    static constexpr int kWidth = 256, kHeight = 128;

    // Car `index` of the shipped catalogue; empty outside it or without a renderer.
    static CarPictureImage render(int index, int width = kWidth, int height = kHeight);
    static bool savePng(const CarPictureImage& image, const std::string& path);
    static std::string fileName(int index);  // "Car_<index>.png"
};
