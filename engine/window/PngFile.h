#pragma once
// Pictures as PNG files: what the offscreen back end leaves for players and tests to look at.

#include <filesystem>
#include <string>

#include "engine/window/Painter.h"

namespace engine::window {

// Writes the picture as an 8-bit RGB PNG, through a temporary file so that a reader never sees half
// of one; false with the reason in `error`.
bool WritePng(const Painter& picture, const std::filesystem::path& path, std::string& error);
// Reads a PNG written by WritePng (any 8-bit RGB or RGBA one) into `picture`, resized to it.
bool ReadPng(const std::filesystem::path& path, Painter& picture, std::string& error);

}  // namespace engine::window
