/*
 * Lays out and draws text with SDL_ttf. Parse turns a block into a flat list of characters with a
 * colour and size, and Measure and Draw then ask GlyphFor for each one's advance and mask. Fonts
 * are cached by size, and glyphs by size and character, so repeated text is rendered once. The
 * scratch lists runs_, lines_, colours_ and sizes_ are members reused by each call, so one call
 * must finish before the next begins on the same painter.
 */
#include "engine/window/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/base/Debug.h"

namespace engine::window {
namespace {

// Faces of Noto Sans CJK collections: 0 JP, 1 KR, 2 SC, 3 TC; SC first for the Chinese texts.
const FontFace kCandidates[] = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
    {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 2},
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
    {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", 0},
    {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", 0},
};

// One character of UTF-8 from `text` at `at`; a broken sequence reads as U+FFFD one byte on.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& at) {
    // Reads a byte without checking, so `at` must be inside the text.
    const auto lead = static_cast<unsigned char>(text[at++]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three more bytes.
    // E4 B8 AD gives 0x4, then 0x138, then 0x4E2D.
    std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so it is read again as the start of
        // the next character.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
        code = code << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

// Takes 6 or 8 hex digits with an optional '#', and leaves `color` untouched on failure. A colour
// name such as "red" fails on its length.
bool ReadHexColour(std::string_view hex, Color& color) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value = 0;
    auto [end, failed] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops quietly at the first character that is not a digit, so the end is checked
    // too: "12G456" is refused.
    if (failed != std::errc() || end != hex.data() + hex.size()) return false;
    // Six digits get a full alpha appended: FF8000 becomes FF8000FF, that is red 1, green about
    // 0.5, blue 0, alpha 1.
    if (hex.size() == 6) value = value << 8 | 0xFF;
    color = Color(static_cast<float>(value >> 24 & 0xFF) / 255, static_cast<float>(value >> 16 & 0xFF) / 255,
                  static_cast<float>(value >> 8 & 0xFF) / 255, static_cast<float>(value & 0xFF) / 255);
    return true;
}

}  // namespace

// Takes the first candidate that exists as a file. Whether it opens as a font is found out in the
// constructor.
std::optional<FontFace> TextPainter::FindCjkFont() {
    for (const FontFace& face : kCandidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(face.path, error)) return face;
    }
    return std::nullopt;
}

TextPainter::TextPainter(FontFace face) : face_(std::move(face)) {
    if (TTF_Init() != 0) {
        error_ = std::string("the font library does not start: ") + TTF_GetError();
        return;
    }
    ttfStarted_ = true;
    // Opens one size as a trial, so that a bad font file is reported at construction and not at
    // the first text. The opened font stays in the cache.
    if (!Font(14)) error_ = "the font '" + face_.path.string() + "' does not open: " + TTF_GetError();
}

// Fonts must be closed before TTF_Quit shuts the library down. TTF_Quit is called only if this
// object's TTF_Init succeeded, as the library counts the pairs.
TextPainter::~TextPainter() {
    for (auto& [size, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextPainter::Font(int size) {
    size = std::clamp(size, 1, 512);
    auto found = fonts_.find(size);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFontIndex(face_.path.c_str(), size, face_.index);
    // A failed open is stored as null too, so it is not tried again for every glyph; callers must
    // check for null.
    fonts_.emplace(size, font);
    return font;
}

// The returned reference points into glyphs_. Draw keeps one while it asks for more glyphs, so the
// container must not move its elements when it grows.
const TextPainter::Glyph& TextPainter::GlyphFor(std::uint32_t codepoint, int size) {
    // The size fills the upper 32 bits and the character the lower 32, so two different pairs
    // cannot collide.
    const std::uint64_t key = static_cast<std::uint64_t>(size) << 32 | codepoint;
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    Glyph glyph;
    TTF_Font* font = Font(size);
    const int height = font ? TTF_FontHeight(font) : size;
    if (font && TTF_GlyphIsProvided32(font, codepoint)) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
        glyph.advance = advance;
        // Rendered in white, because the alpha alone is kept; one mask then serves every text
        // colour. If no surface comes back, the glyph keeps its advance and an empty mask, which
        // Draw steps over.
        if (SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255})) {
            ++glyphsRendered_;
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            if (argb) {
                glyph.width = argb->w;
                glyph.height = argb->h;
                glyph.mask.resize(static_cast<std::size_t>(argb->w) * argb->h);
                for (int y = 0; y < argb->h; ++y) {
                    // Rows are found by pitch, in bytes, since a surface may pad its rows beyond
                    // the width.
                    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                             static_cast<std::size_t>(y) * argb->pitch);
                    for (int x = 0; x < argb->w; ++x) glyph.mask[static_cast<std::size_t>(y) * argb->w + x] = row[x] >> 24;
                }
                // The mask is a copy, so the surface is not needed after this.
                SDL_FreeSurface(argb);
            }
        }
    } else if (codepoint != '\n') {
        // A box the height of a capital, on the baseline, with a gap each side.
        glyph.missing = true;
        // At size 20 the box is 12 wide, its frame is 1 pixel thick and runs from column 1 to 10,
        // and it covers the 14 rows above the baseline.
        glyph.advance = std::max(4, size * 6 / 10);
        glyph.width = glyph.advance;
        glyph.height = height;
        glyph.mask.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
        const int ascent = font ? TTF_FontAscent(font) : size;
        // Held within the mask's rows, as an ascent smaller than the box or larger than the height
        // would otherwise index outside it.
        const int top = std::max(0, ascent - size * 7 / 10), bottom = std::min(height - 1, ascent - 1);
        const int left = 1, right = glyph.width - 2;
        const int line = std::max(1, size / 14);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const bool edge = y < top + line || y > bottom - line || x < left + line || x > right - line;
                if (edge) glyph.mask[static_cast<std::size_t>(y) * glyph.width + x] = 255;
            }
        }
    }
    return glyphs_.emplace(key, std::move(glyph)).first->second;
}

// The characters with their colour and size, the markup taken out.
void TextPainter::Parse(const TextBlock& block, std::vector<Run>& runs) {
    runs.clear();
    std::vector<Color>& colours = colours_;
    std::vector<int>& sizes = sizes_;
    // Both lists work as stacks with the block's own value at the bottom. The closing tags do not
    // pop that one, so back() stays valid even with stray closing tags.
    colours.assign(1, block.color);
    sizes.assign(1, block.fontSize);
    const std::string_view text = block.text;
    std::size_t at = 0;
    while (at < text.size()) {
        if (block.richText && text[at] == '<') {
            const std::size_t close = text.find('>', at);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(at + 1, close - at - 1);
                bool known = true;
                Color colour;
                int size = 0;
                if (tag.starts_with("color=") && ReadHexColour(tag.substr(6), colour)) {
                    colours.push_back(colour);
                } else if (tag == "/color") {
                    if (colours.size() > 1) colours.pop_back();
                } else if (tag.starts_with("size=") &&
                           std::from_chars(tag.data() + 5, tag.data() + tag.size(), size).ec == std::errc() && size > 0) {
                    sizes.push_back(size);
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else {
                    // Bold and italic tags are removed without any effect. Any other tag, or one
                    // with a bad value, is not known, so its '<' and the rest appear as ordinary
                    // text.
                    known = tag == "b" || tag == "/b" || tag == "i" || tag == "/i";
                }
                if (known) {
                    at = close + 1;
                    continue;
                }
            }
        }
        runs.push_back({NextCodepoint(text, at), colours.back(), sizes.back()});
    }
}

// Gives the widest line in pixels, splitting at newlines and not wrapping. The last line has no
// newline after it, so it is compared at the return.
float TextPainter::Measure(std::string_view text, int fontSize) {
    TextBlock block;
    block.text = text;
    block.fontSize = fontSize;
    Parse(block, runs_);
    int widest = 0, line = 0;
    for (const Run& run : runs_) {
        if (run.codepoint == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += GlyphFor(run.codepoint, run.size).advance;
    }
    return static_cast<float>(std::max(widest, line));
}

void TextPainter::Draw(Painter& picture, const TextBlock& block) {
    if (!ok() || block.text.empty()) return;
    Parse(block, runs_);
    TTF_Font* base = Font(block.fontSize);
    if (!base) return;
    // Taken from the block's own size, so all lines are equally high even where a size tag makes
    // some characters larger.
    const int lineHeight = TTF_FontLineSkip(base);
    const float boxWidth = block.x1 - block.x0;

    // Lines as ranges of runs: at a newline, and where the box is full (at the last space, else
    // before the character that does not fit, as CJK text breaks).
    std::vector<LineRange>& lines = lines_;
    lines.clear();
    std::size_t begin = 0, lastSpace = SIZE_MAX;
    int width = 0, widthAtSpace = 0;
    bool sawMissing = false;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& run = runs_[i];
        if (run.codepoint == '\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const Glyph& glyph = GlyphFor(run.codepoint, run.size);
        sawMissing = sawMissing || glyph.missing;
        // Without i > begin, a character wider than the whole box would produce empty lines; as it
        // is, it takes a line to itself.
        if (block.wrap && i > begin && static_cast<float>(width + glyph.advance) > boxWidth) {
            // With advances of 10 and a box of 80, "hello world" overflows at the 'r'. The line
            // ends at the space with width 50, the space is dropped, and "wo" is measured again as
            // 20 to start the next line.
            if (lastSpace != SIZE_MAX) {
                lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
                width = 0;
                for (std::size_t j = begin; j < i; ++j) width += GlyphFor(runs_[j].codepoint, runs_[j].size).advance;
            } else {
                lines.push_back({begin, i, width});
                begin = i;
                width = 0;
            }
            lastSpace = SIZE_MAX;
        }
        if (run.codepoint == ' ') {
            lastSpace = i;
            // The width before the space is kept, so a trailing space does not shift centred or
            // right-aligned lines.
            widthAtSpace = width;
        }
        width += glyph.advance;
    }
    // Added even when empty, so a text that ends in a newline has a blank last line and the list
    // always holds at least one.
    lines.push_back({begin, runs_.size(), width});
    // The set of texts already reported keeps a label drawn every frame from filling the log.
    if (sawMissing && warned_.insert(std::string(block.text)).second) {
        Debug::LogWarning("Text: the font has no glyph for some characters of '" + std::string(block.text) + "'");
    }
    // Goes up by one for a whole Draw with missing characters, not for each character.
    if (sawMissing) ++missingGlyphs_;

    std::size_t shown = lines.size();
    const float boxHeight = block.y1 - block.y0;
    if (block.truncate) {
        // Counts whole lines: a height of 50 with lines of 20 shows 2. The floor at zero matters
        // for a box of negative height, which could not be converted to an unsigned count.
        shown = std::min(shown, static_cast<std::size_t>(std::max(0.0f, std::floor(boxHeight / static_cast<float>(lineHeight)))));
        // A box lower than one line still shows its first line, as a label would.
        if (shown == 0 && !lines.empty()) shown = 1;
    }
    const float total = static_cast<float>(shown) * static_cast<float>(lineHeight);
    // 0 aligns to the top, 1 to the middle, anything else to the bottom. Two lines of 20 in a box
    // of 100 start 30 below the top when centred. Text that is taller than the box and not
    // truncated sticks out at both ends.
    float top = block.vertical == 0 ? block.y0 : block.vertical == 1 ? block.y0 + (boxHeight - total) / 2 : block.y1 - total;
    for (std::size_t l = 0; l < shown; ++l) {
        const LineRange& line = lines[l];
        const float free = boxWidth - static_cast<float>(line.width);
        float pen = block.horizontal == 0 ? block.x0 : block.horizontal == 1 ? block.x0 + free / 2 : block.x1 - static_cast<float>(line.width);
        const int y = static_cast<int>(std::lround(top));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Run& run = runs_[i];
            const Glyph& glyph = GlyphFor(run.codepoint, run.size);
            if (!glyph.mask.empty()) {
                // Masks are lined up by their bottom edge with the bottom of the line, so a larger
                // character grows upwards. The pen stays fractional and is rounded here for each
                // glyph.
                picture.BlendMask(static_cast<int>(std::lround(pen)), y + lineHeight - glyph.height, glyph.mask.data(), glyph.width,
                                  glyph.height, run.color);
            }
            pen += static_cast<float>(glyph.advance);
        }
        top += static_cast<float>(lineHeight);
    }
}

}  // namespace engine::window
