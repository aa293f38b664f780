/*
 * Works out where the cubes of a design go and keeps its cells as a tree. ParseRecords reads the
 * lines once, and NewOffset needs its whole result before DesignTree::Walk starts, because the
 * offset enters every cell position. The walk keeps camino_, the stack of open grids that
 * CalculaPOS measures from, in step with current_, the node that takes the next sons.
 * CurrentSonCubes reads the state the walk left behind.
 */
#include "design/DesignModel.h"

#include <algorithm>


namespace vantor::design {

// Gives one result per line at the same index, so an error can name its record. The results hold
// views into the caller's text, which must outlive them.
std::vector<ParsedRecord> ParseRecords(const std::vector<std::string_view>& lineas) {
    std::vector<ParsedRecord> out(lineas.size());
    for (size_t i = 0; i < lineas.size(); ++i) {
        ParsedRecord& p = out[i];
        p.line = lineas[i];
        p.kind = DesignText::KindOf(p.line);
        if (p.kind != DesignText::Kind::Main && p.kind != DesignText::Kind::Cube) continue;
        const bool main = p.kind == DesignText::Kind::Main;
        if (auto r = DesignText::Parse(p.line, &p.error)) {
            p.record = *r;
            p.hasOffsetIndices = true;
            p.offsetIndices = main ? r->size : r->cell;
        } else {
            p.ok = false;
            // A bad record still counts for the offset if its index field reads on its own.
            if (const auto v = DesignText::ParseVec3i(DesignText::Field(p.line, main ? 1 : 3))) {
                p.hasOffsetIndices = true;
                p.offsetIndices = *v;
            }
        }
    }
    return out;
}

Vec3 NewOffset(const std::vector<std::string_view>& lineas) { return NewOffset(ParseRecords(lineas)); }

Vec3 NewOffset(const std::vector<ParsedRecord>& records) {
    Vec3i n{0}, lo{0}, hi{0};
    for (const ParsedRecord& p : records) {
        if (!p.hasOffsetIndices) continue;
        const Vec3i& v = p.offsetIndices;
        if (p.kind == DesignText::Kind::Main) {
            // A main record restarts the range inverted, lowest at n and highest at -n.x, so the
            // first cell inside the grid sets both ends.
            n = v;
            lo = n;
            hi = Vec3i(-n.x);
        } else {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
    }
    // In floats: index sums can pass the int range.
    const Vec3 nf(n), lof(lo), hif(hi);
    // With a main grid of 5 and x cells 0 to 2 in use, this is 2 - 1 = 1: the cells act as 1 to 3,
    // around the middle index 2.
    return (nf - 1.0f) * 0.5f - (lof + hif) * 0.5f;
}

Vec3 CalculaPOS(const std::vector<LAST>& camino, const Vec3i& posi, const Vec3& universalOffset) {
    // The path must hold a frame. With separa 1, divide 5, pivot 0 and no offset, cell 0 lies at
    // -2 and cell 4 at 2.
    const LAST& L = camino.back();
    const float s = L.separa, d = L.divide;
    const Vec3 v = Vec3(posi) + universalOffset;
    return L.pivote + Vec3(s * (d - 1) * -0.5f) + s * v;
}

float FitFactor(float dX, float dY, float dZ, float fallback) {
    // Extents run between cube centres, so the 1 adds the outer halves of two unit cubes: 30 gives
    // 31 / 31 = 1, and 61 gives 31 / 62 = 0.5.
    if (dX >= dY && dX >= dZ) return 31.0f / (dX + 1);
    if (dZ >= dX && dZ >= dY) return 31.0f / (dZ + 1);
    if (dY >= dX && dY >= dZ) return 31.0f / (dY + 1);
    return fallback;
}

namespace {

// The shared steps of both tints; `grey` selects the twin's blue, inversion and white stand-in.
Color32 Tint(Color32 in, bool grey) {
    Color32 c = in;
    // An input with equal channels first gets another green within the byte range: 5 becomes 251,
    // 200 becomes 210 and 250 becomes 260 % 256 = 4.
    if (c.r == c.g && c.g == c.b) c.g = c.g < 10 ? static_cast<uint8_t>(c.g + 246) : static_cast<uint8_t>((c.g + 10) % 256);
    const Color f(c);
    const float y = 0.299f * f.r + 0.587f * f.g + 0.114f * f.b;
    Color32 out(Color(y, y, grey ? y : 0.0f, static_cast<float>(c.a)));
    if (out == in)
        out = Color32(static_cast<uint8_t>(255 - out.r), static_cast<uint8_t>(255 - out.g),
                      grey ? static_cast<uint8_t>(255 - out.b) : uint8_t{0}, out.a);
    if (Color(out) == Color::white()) out = grey ? Color32(245, 245, 245, 255) : Color32(245, 245, 0, 255);
    return out;
}

}  // namespace

Color32 ConvertirADorado(Color32 c) { return Tint(c, false); }
Color32 ConvertirColorAGris(Color32 c) { return Tint(c, true); }

void Bounds::Add(const Vec3& p) {
    // The box starts at the origin and so keeps it inside: x from 3 to 7 gives 0 to 7, an extent
    // of 7.
    for (int k = 0; k < 3; ++k) {
        if (p[k] < min[k])
            min[k] = p[k];
        else if (p[k] > max[k])
            max[k] = p[k];
    }
}

bool DesignTree::Walk(const std::vector<ParsedRecord>& records, const Vec3& rootPivot,
                      const Vec3& universalOffset, const MakeLeaf& makeLeaf, std::string& error) {
    nodes_.clear();
    nodes_.reserve(records.size());
    camino_.clear();
    current_ = -1;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string_view line = records[i].line;
        const DesignText::Kind kind = records[i].kind;
        if (kind == DesignText::Kind::Other) continue;
        if (kind == DesignText::Kind::ChildEnd) {
            // Closing the first main grid empties the path but leaves current_ on its node, which
            // has no parent, so CurrentSonCubes can still read its sons.
            if (!camino_.empty()) camino_.pop_back();
            if (current_ >= 0 && nodes_[current_].parent >= 0) current_ = nodes_[current_].parent;
            continue;
        }
        if (!records[i].ok) {
            error = ParseErrorLine(i, line, records[i].error);
            return false;
        }
        const DesignText::Record* r = &records[i].record;
        if (kind == DesignText::Kind::Main) {
            camino_.push_back(LAST{1.0f, static_cast<float>(r->size.x), rootPivot});
            INFO main;
            main.parent = current_;
            main.size = r->size;
            main.pos = Vec3(r->cell);
            main.dividir = r->size.x;
            nodes_.push_back(std::move(main));
            current_ = static_cast<int>(nodes_.size()) - 1;
            continue;
        }
        if (current_ < 0) {
            error = ParseErrorLine(i, line, "cube before the main grid");
            return false;
        }
        // The test above misses this case, as current_ stays on the main node; CalculaPOS would
        // read the back of an empty path.
        if (camino_.empty()) {
            error = ParseErrorLine(i, line, "cube after the main grid was closed");
            return false;
        }
        const Vec3i cell = r->cell;
        const Vec3i size = nodes_[current_].size;
        if (glm::any(glm::lessThan(cell, Vec3i(0))) || glm::any(glm::greaterThanEqual(cell, size))) {
            error = ParseErrorLine(i, line, "cell outside its grid");
            return false;
        }
        INFO node;
        node.parent = current_;
        node.size = r->size;
        node.pos = Vec3(cell);
        node.dividir = r->size.x;
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back(std::move(node));
        nodes_[current_].sons.push_back({cell, index});
        const LAST& last = camino_.back();
        if (r->size.x != 0) {
            // Built before the push, while the path still ends with the enclosing grid that
            // CalculaPOS must measure from; the push may also leave `last` dangling.
            const LAST frame{last.separa / last.divide, static_cast<float>(r->size.x),
                             CalculaPOS(camino_, cell, universalOffset)};
            camino_.push_back(frame);
            current_ = index;
        } else {
            nodes_[index].cubito = makeLeaf(CalculaPOS(camino_, cell, universalOffset), last.separa, r->color);
        }
    }
    // Cells left open are no error; current_ then stays on the innermost one.
    return true;
}

std::vector<SceneObject*> DesignTree::CurrentSonCubes() const {
    std::vector<SceneObject*> out;
    if (current_ < 0) return out;
    std::vector<INFO::Son> sons = nodes_[current_].sons;
    const auto before = [](const INFO::Son& a, const INFO::Son& b) {
        if (a.cell.x != b.cell.x) return a.cell.x < b.cell.x;
        if (a.cell.y != b.cell.y) return a.cell.y < b.cell.y;
        return a.cell.z < b.cell.z;
    };
    // Stability keeps sons of one cell in written order, so the last of a run is the latest: nodes
    // 4 and 9 in one cell leave 9. If that one is subdivided it has no cube, and the cell adds
    // nothing.
    std::stable_sort(sons.begin(), sons.end(), before);
    out.reserve(sons.size());
    for (size_t k = 0; k < sons.size(); ++k) {
        if (k + 1 < sons.size() && sons[k + 1].cell == sons[k].cell) continue;  // a later write holds the cell
        if (SceneObject* cube = nodes_[sons[k].node].cubito) out.push_back(cube);
    }
    return out;
}

std::string ParseErrorLine(size_t recordIndex, std::string_view record, const std::string& why) {
    constexpr size_t kShown = 80;
    std::string shown(record.substr(0, kShown));
    // Control bytes become spaces to keep the message on one line. The unsigned cast spares bytes
    // from 0x80 up, which a signed char would put below 0x20.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    if (record.size() > kShown) shown += "...";
    return "Design text error at record " + std::to_string(recordIndex + 1) + " \"" + shown + "\": " + why;
}

}  // namespace vantor::design
