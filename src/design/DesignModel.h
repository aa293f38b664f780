// The arithmetic and the cell tree shared by the level's cube builder and the preview turntable:
// the recentring offset, cell positions, the fit factor, the gold and grey tints, and the walk
// over the records that builds the tree of cells and asks for one cube per leaf.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/Math.h"
#include "design/DesignText.h"

namespace vantor {

class SceneObject;

namespace design {

// One depth of the path from the main grid to the current subdivided cell.
struct LAST {
    float separa = 1;   // edge of one cell at this depth, in design-root units before fitting
    float divide = 1;   // cells along x at this depth
    Vec3 pivote{0};     // centre of this depth's cell group
};

// One node of the cell tree.
struct INFO {
    struct Son {
        Vec3i cell;
        int node;
    };
    SceneObject* cubito = nullptr;  // the cube of a leaf cell
    int parent = -1;                // index of the enclosing node in the tree, -1 for none
    Vec3i size{0};                  // dimensions of the array of sons
    std::vector<Son> sons;          // in the order written; a later son of a cell replaces an earlier one
    Vec3 pos{0};                    // cell indices as written
    int dividir = 0;                // x of the grid size or division
};

// A record read once for both passes over a design (the offset, then the walk).
struct ParsedRecord {
    std::string_view line;
    DesignText::Kind kind = DesignText::Kind::Other;
    bool ok = true;             // false: `error` says why the walk must stop here
    DesignText::Record record;  // when ok
    std::string error;
    bool hasOffsetIndices = false;  // main: its grid size; cube: its cell, even when another field is bad
    Vec3i offsetIndices{0};
};
std::vector<ParsedRecord> ParseRecords(const std::vector<std::string_view>& lineas);

// The offset that moves the centre of the used index range onto the centre of the main grid.
// Only the grid sizes and the cells are read; a record whose field does not parse is passed
// over here (the walk reports it).
Vec3 NewOffset(const std::vector<std::string_view>& lineas);
Vec3 NewOffset(const std::vector<ParsedRecord>& records);

// World (or local) centre of cell `posi` at the depth of the last frame of `camino`. The x
// division sizes every axis, and the offset applies at every depth.
Vec3 CalculaPOS(const std::vector<LAST>& camino, const Vec3i& posi, const Vec3& universalOffset);

// 31 / (largest extent + 1); ties go to x, then z, then y; `fallback` when no branch applies
// (only with NaN extents).
float FitFactor(float dX, float dY, float dZ, float fallback);

// The gold tint of bonus levels and its grey twin; channel arithmetic on bytes.
Color32 ConvertirADorado(Color32 c);
Color32 ConvertirColorAGris(Color32 c);

// Running bounds over cube positions, starting at 0 on every axis.
struct Bounds {
    Vec3 min{0}, max{0};
    void Add(const Vec3& p);
    Vec3 extent() const { return max - min; }
};

// A walk over the records. `makeLeaf(position, scale, colour)` creates the cube of a leaf cell
// at the position CalculaPOS gives and returns it. The walk stops at the first record that
// cannot be read and says why in `error` (one line naming the record).
class DesignTree {
public:
    using MakeLeaf = std::function<SceneObject*(const Vec3& position, float scale, const Color32& color)>;

    bool Walk(const std::vector<ParsedRecord>& records, const Vec3& rootPivot, const Vec3& universalOffset,
              const MakeLeaf& makeLeaf, std::string& error);

    // The cubes of the current node's sons (the main node when every subdivided cell was
    // closed), in cell order x, then y, then z.
    std::vector<SceneObject*> CurrentSonCubes() const;

    const std::vector<INFO>& nodes() const { return nodes_; }
    const std::vector<LAST>& camino() const { return camino_; }
    int current() const { return current_; }

private:
    std::vector<INFO> nodes_;
    std::vector<LAST> camino_;
    int current_ = -1;
};

// The one-line log text of a record that stopped a build.
std::string ParseErrorLine(size_t recordIndex, std::string_view record, const std::string& why);

}  // namespace design
}  // namespace vantor
