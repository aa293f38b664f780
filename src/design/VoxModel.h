// Voxel models as voxel editors save them (.vox), and the design text made from one.
//
// A .vox file is "VOX " and a version, then a MAIN chunk whose children are chunks of their own:
// each is a four-letter id, the byte count of its content, the byte count of its children, the
// content and the children. Models come as SIZE (x, y, z) followed by XYZI (a count, then x, y,
// z and a colour index of one byte each); RGBA holds the palette (entry i is colour index
// i + 1); without it the format's default palette applies. Every other chunk (packing, scene
// graph, layers, materials, cameras, notes) means nothing to a design and is skipped.
//
// The editor's z axis points up and its y axis away from its front view; a design's y points up
// and its z away from the player. The design text turns the model accordingly: the editor's
// front (y = 0) faces the player and its x still runs to the right.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/Math.h"

namespace vantor::vox {

// The most cubes an imported design may hold: the largest design the level's build and frame
// are measured with.
constexpr size_t kMaxDesignCubes = 4096;

struct Voxel {
    uint8_t x = 0, y = 0, z = 0, colour = 0;
};

struct Model {
    Vec3i size{0};  // the editor's x, y, z extent, each 1 to 256
    std::vector<Voxel> voxels;
};

using Palette = std::array<Color32, 256>;  // by colour index; index 0 is never a voxel's

struct File {
    int version = 0;
    std::vector<Model> models;
    Palette palette{};
    bool ownPalette = false;  // false: the file had no RGBA chunk and `palette` is the default
};

// The format's palette for files without RGBA.
const Palette& DefaultPalette();

// Reads a whole .vox file; on failure returns nothing and says why in one line in `error`.
std::optional<File> Read(std::string_view bytes, std::string* error = nullptr);

struct Design {
    std::string text;  // the design text
    size_t cubes = 0;
    Vec3i grid{0};     // the main grid: the model turned upright
};

// The design text of model `index` of `file`: one leaf cube per voxel (the last voxel wins
// where two share a cell), opaque in its palette colour. Refuses, with the reason in `error`,
// an index the file lacks, an empty model, a voxel outside the model's size or with colour
// index 0, and a model of more than kMaxDesignCubes voxels.
std::optional<Design> ToDesign(const File& file, size_t index, std::string* error = nullptr);

}  // namespace vantor::vox
