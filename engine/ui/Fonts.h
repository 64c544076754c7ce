#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace nf {

class Log;

/// The interface's typefaces: DejaVu Sans, regular and bold, read once from the font folder and
/// opened at each pixel size text asks for. A missing or damaged font file is reported once;
/// text in that face is then neither measured nor drawn.
class Fonts {
public:
    /// Where Debian's fonts-dejavu-core package puts the faces.
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";

    explicit Fonts(Log& log);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// Reads the faces (DejaVuSans.ttf and DejaVuSans-Bold.ttf) from another folder from now on.
    void SetFolder(std::string folder);
    /// The folder the faces are read from.
    const std::string& Folder() const { return folder_; }

    /// The face at a size in pixels, or null when its file cannot be read.
    TTF_Font* Get(bool bold, int pixelSize);
    /// Width and height in pixels of one line of UTF-8 text; zero when the face is missing.
    Vec2 Measure(std::string_view text, int pixelSize, bool bold);
    /// Distance in pixels from one line of text to the next.
    int LineHeight(int pixelSize, bool bold);
    /// True when the face has a glyph for every character of the text (no empty boxes).
    bool Covers(std::string_view text, bool bold);

private:
    struct Face {
        std::vector<std::uint8_t> bytes;  // the file, which the opened sizes read from
        bool loaded = false;
        bool failed = false;  // reported; not retried until the folder changes
    };

    bool Load(bool bold);
    void CloseAll();

    Log& log_;
    std::string folder_ = kDefaultFolder;
    bool ttfStarted_ = false;
    Face faces_[2];
    std::map<std::pair<bool, int>, TTF_Font*> opened_;
};

}  // namespace nf
