#pragma once
// Labels drawn through SDL2_ttf from one font file. Each glyph is rendered once per size and kept;
// a character the font has no glyph for shows as a box, and the first text that needs one is named
// in a warning (once per text, never a crash).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Color.h"
#include "engine/window/Painter.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::window {

struct FontFace {
    std::filesystem::path path;
    long index = 0;  // the face within a collection (.ttc)
};

// What one label asks for, in picture pixels (top-left origin).
struct TextBlock {
    std::string_view text;
    int fontSize = 14;
    Color color = Color::white;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int horizontal = 0;  // 0 left, 1 centre, 2 right
    int vertical = 0;    // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    bool truncate = true;  // lines that do not fit below are left out
    bool richText = true;  // <color=#RRGGBB[AA]>, <b>, <i>, <size=N> and their ends
};

class TextPainter {
public:
    // A CJK font of the system: the SC face of Noto Sans CJK first (Debian's fonts-noto-cjk), then
    // other common places; nullopt when none is found.
    static std::optional<FontFace> FindCjkFont();

    explicit TextPainter(FontFace face);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // False (with the reason) when the font did not open; Draw then draws nothing.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void Draw(Painter& picture, const TextBlock& block);
    // Width of the text's widest line at a size, in pixels.
    float Measure(std::string_view text, int fontSize);

    // Glyphs rendered by the font so far (each size of each character once), and boxes drawn for
    // missing ones.
    std::uint64_t glyphsRendered() const { return glyphsRendered_; }
    std::uint64_t missingGlyphs() const { return missingGlyphs_; }

private:
    struct Glyph {
        int advance = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> mask;
        bool missing = false;
    };
    struct Run {
        std::uint32_t codepoint;
        Color color;
        int size;
    };
    TTF_Font* Font(int size);
    const Glyph& GlyphFor(std::uint32_t codepoint, int size);
    void Parse(const TextBlock& block, std::vector<Run>& runs);

    FontFace face_;
    std::string error_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_set<std::string> warned_;
    std::uint64_t glyphsRendered_ = 0;
    std::uint64_t missingGlyphs_ = 0;
    bool ttfStarted_ = false;
    // Kept between calls so that a label's layout allocates nothing.
    struct LineRange {
        std::size_t begin, end;
        int width;
    };
    std::vector<Run> runs_;
    std::vector<LineRange> lines_;
    std::vector<Color> colours_;
    std::vector<int> sizes_;
};

}  // namespace engine::window
