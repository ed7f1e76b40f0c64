#pragma once
// A sound. The length is what the game's "is playing" logic needs; samples are loaded only by
// the audio device (windowed runs), so headless runs never decode audio.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
  public:
    AudioClip(std::string name, float lengthSeconds, std::string path = {})
        : name_(std::move(name)), length_(lengthSeconds), path_(std::move(path)) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    const std::string& path() const { return path_; }

    // data/sounds/<name>.wav; the length is read from the WAV header. A missing or unreadable
    // file, or one FileLimits refuses (a pipe, a device, over kSoundBytes), gives a silent clip
    // of length 0 with no path and one log line naming the file.
    static std::shared_ptr<AudioClip> load(const std::string& name);
    // Reads the duration of a PCM WAV file (within FileLimits::kSoundBytes); negative when the
    // file is not one.
    static float wavLength(const std::string& path);
    // The same from the file's bytes.
    static float wavLengthOf(std::string_view bytes);

  private:
    std::string name_;
    float length_;
    std::string path_;
};

}  // namespace engine
