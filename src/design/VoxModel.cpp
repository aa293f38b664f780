/*
 * Reads .vox bytes into models and a palette, then writes one chosen model as design text. Read
 * walks the chunks through NextChunk, which checks that each fits before handing out views of it,
 * and copies what it needs into a File that no longer depends on the bytes. ToDesign then checks
 * the voxels, turns the axes and looks up the colours. Both give up at the first problem and
 * report it through SetError.
 */
#include "design/VoxModel.h"

#include <map>
#include <tuple>

namespace vantor::vox {

namespace {

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

uint32_t ReadU32(const char* p) {
    // Read as unsigned so that bytes from 0x80 up are not sign-extended. The lowest byte comes
    // first whatever the host's order: 01 02 00 00 is 513.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

Palette MakeDefaultPalette() {
    Palette p{};
    p[0] = Color32(0, 0, 0, 0);
    // Indices 1 to 215: the colour cube of six levels per channel, brightest first, blue
    // changing fastest; black is left out of it.
    const uint8_t levels[] = {0xff, 0xcc, 0x99, 0x66, 0x33, 0x00};
    // Six levels cubed, less black, is 215 entries, so the ramps start at 216. Their 40 entries
    // end at 255 and fill the array exactly; a level or ramp step added here would write past its
    // end.
    size_t i = 1;
    for (uint8_t r : levels)
        for (uint8_t g : levels)
            for (uint8_t b : levels)
                if (r || g || b) p[i++] = Color32(r, g, b);
    // Then ten-step ramps of red, green, blue and grey, brightest first.
    const uint8_t ramp[] = {0xee, 0xdd, 0xbb, 0xaa, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    for (uint8_t v : ramp) p[i++] = Color32(v, 0, 0);
    for (uint8_t v : ramp) p[i++] = Color32(0, v, 0);
    for (uint8_t v : ramp) p[i++] = Color32(0, 0, v);
    for (uint8_t v : ramp) p[i++] = Color32(v, v, v);
    return p;
}

struct Chunk {
    std::string_view id, content, children;
};

// The chunk at `at` of `bytes`, advancing `at` past it; nothing when it does not fit.
std::optional<Chunk> NextChunk(std::string_view bytes, size_t& at, std::string* error) {
    // `at` must not exceed the size, or the subtraction wraps. Callers keep to this because `at`
    // moves only past a chunk that fits. The 12 bytes are the id and the two counts.
    if (bytes.size() - at < 12) {
        SetError(error, "the file ends inside a chunk header");
        return std::nullopt;
    }
    const std::string_view id = bytes.substr(at, 4);
    const uint64_t content = ReadU32(bytes.data() + at + 4), children = ReadU32(bytes.data() + at + 8);
    const uint64_t left = bytes.size() - at - 12;
    // The content is checked first so that left - content cannot wrap. With 100 bytes left,
    // content 60 and children 50 are refused, as only 40 remain for the children.
    if (content > left || children > left - content) {
        SetError(error, "the " + std::string(id) + " chunk runs past the end of the file");
        return std::nullopt;
    }
    Chunk c{id, bytes.substr(at + 12, content), bytes.substr(at + 12 + content, children)};
    at += 12 + content + children;
    return c;
}

std::string ToText(int v) { return std::to_string(v); }

}  // namespace

const Palette& DefaultPalette() {
    static const Palette palette = MakeDefaultPalette();
    return palette;
}

std::optional<File> Read(std::string_view bytes, std::string* error) {
    if (bytes.size() < 8 || bytes.substr(0, 4) != "VOX ") {
        SetError(error, "not a .vox file (it does not start with \"VOX \")");
        return std::nullopt;
    }
    File file;
    // Kept for the caller; no version is refused.
    file.version = static_cast<int>(ReadU32(bytes.data() + 4));
    file.palette = DefaultPalette();
    size_t at = 8;
    const auto main = NextChunk(bytes, at, error);
    if (!main) return std::nullopt;
    if (main->id != "MAIN") {
        SetError(error, "the first chunk is " + std::string(main->id) + ", not MAIN");
        return std::nullopt;
    }
    // Pairs each XYZI with the SIZE before it. It is emptied once used, so a model cannot inherit
    // the size of the previous one; of two SIZE chunks in a row the later counts.
    std::optional<Vec3i> pendingSize;
    const std::string_view list = main->children;
    // The children must fill the list exactly: a tail of fewer than 12 bytes makes NextChunk fail,
    // and the whole read with it.
    for (size_t pos = 0; pos < list.size();) {
        const auto chunk = NextChunk(list, pos, error);
        if (!chunk) return std::nullopt;
        const std::string_view c = chunk->content;
        if (chunk->id == "SIZE") {
            if (c.size() < 12) {
                SetError(error, "a SIZE chunk is shorter than its three sizes");
                return std::nullopt;
            }
            const uint32_t x = ReadU32(c.data()), y = ReadU32(c.data() + 4), z = ReadU32(c.data() + 8);
            // Checked while still unsigned, so a huge value cannot turn negative in the cast to
            // int. 256 is the most that one-byte coordinates, 0 to 255, can address.
            for (uint32_t v : {x, y, z})
                if (v < 1 || v > 256) {
                    SetError(error, "a model size of " + std::to_string(v) + " (sizes run from 1 to 256)");
                    return std::nullopt;
                }
            pendingSize = Vec3i(static_cast<int>(x), static_cast<int>(y), static_cast<int>(z));
        } else if (chunk->id == "XYZI") {
            if (!pendingSize) {
                SetError(error, "model " + std::to_string(file.models.size()) + " has voxels but no SIZE before them");
                return std::nullopt;
            }
            // The length test comes first, or size - 4 could wrap. A content of 20 bytes has room
            // for 4 voxels, so a count of 5 is refused. This also keeps the resize below within
            // what the file really holds.
            if (c.size() < 4 || ReadU32(c.data()) > (c.size() - 4) / 4) {
                SetError(error, "model " + std::to_string(file.models.size()) + " holds fewer voxels than it counts");
                return std::nullopt;
            }
            const uint32_t count = ReadU32(c.data());
            Model m;
            m.size = *pendingSize;
            m.voxels.resize(count);
            for (uint32_t i = 0; i < count; ++i) {
                const char* v = c.data() + 4 + 4 * i;
                m.voxels[i] = {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                               static_cast<uint8_t>(v[3])};
            }
            file.models.push_back(std::move(m));
            pendingSize.reset();
        } else if (chunk->id == "RGBA") {
            if (c.size() < 256 * 4) {
                SetError(error, "the RGBA chunk holds fewer than 256 colours");
                return std::nullopt;
            }
            // Entry 0 becomes colour index 1, and so on up to entry 254 at index 255; the 256th
            // entry has no index and is dropped. Voxels store indices, so the chunk may come
            // before or after the models.
            for (size_t i = 0; i < 255; ++i) {
                const auto* b = reinterpret_cast<const unsigned char*>(c.data() + 4 * i);
                file.palette[i + 1] = Color32(b[0], b[1], b[2], b[3]);
            }
            file.palette[0] = Color32(0, 0, 0, 0);
            file.ownPalette = true;
        }
        // PACK, nTRN, nGRP, nSHP, LAYR, MATL, MATT, rOBJ, rCAM, NOTE, IMAP and the rest: skipped.
    }
    // A model with a count of 0 does get through here; ToDesign is what refuses it.
    if (file.models.empty()) {
        SetError(error, "the file holds no model");
        return std::nullopt;
    }
    return file;
}

std::optional<Design> ToDesign(const File& file, size_t index, std::string* error) {
    if (index >= file.models.size()) {
        SetError(error, "no model " + std::to_string(index) + ": the file holds " + std::to_string(file.models.size()) +
                            (file.models.size() == 1 ? " model (0)" : " models (0 to " + std::to_string(file.models.size() - 1) + ")"));
        return std::nullopt;
    }
    const Model& m = file.models[index];
    const std::string which = "model " + std::to_string(index);
    if (m.voxels.empty()) {
        SetError(error, which + " is empty: it has no voxel to make a cube of");
        return std::nullopt;
    }
    // Upright: the editor's z is the design's y, its y the design's z.
    std::map<std::tuple<int, int, int>, Color32> cells;
    for (const Voxel& v : m.voxels) {
        // Coordinates start at 0, so one equal to the size is already outside.
        if (v.x >= m.size.x || v.y >= m.size.y || v.z >= m.size.z) {
            SetError(error, which + " has a voxel at " + ToText(v.x) + "," + ToText(v.y) + "," + ToText(v.z) +
                                ", outside its size " + ToText(m.size.x) + "x" + ToText(m.size.y) + "x" + ToText(m.size.z));
            return std::nullopt;
        }
        if (v.colour == 0) {
            SetError(error, which + " has a voxel of colour index 0, which names no colour");
            return std::nullopt;
        }
        Color32 c = file.palette[v.colour];
        c.a = 255;
        // A voxel at 1,2,3 goes to cell 1,3,2. The map merges voxels that share a cell and sorts
        // by x, then y, then z, so the text does not depend on the order of voxels in the file.
        cells[{v.x, v.z, v.y}] = c;
    }
    // Counts cells after merging: 4097 voxels of which two share a cell still make 4096 cubes and
    // pass.
    if (cells.size() > kMaxDesignCubes) {
        SetError(error, which + " has " + std::to_string(cells.size()) + " voxels; a design holds at most " +
                            std::to_string(kMaxDesignCubes) + " cubes");
        return std::nullopt;
    }
    Design d;
    // Turned the same way as the cells, or they would fall outside the grid: a 4x5x6 model gives
    // 4,6,5.
    d.grid = Vec3i(m.size.x, m.size.z, m.size.y);
    d.cubes = cells.size();
    std::string& t = d.text;
    // An estimate to spare reallocations; records with many three-digit numbers are longer, and
    // the string then grows.
    t.reserve(cells.size() * 32 + 32);
    // The lone 0 stands in the field that the record reader skips but requires to be there.
    t += "main;" + ToText(d.grid.x) + "," + ToText(d.grid.y) + "," + ToText(d.grid.z) + ";0;0,0,0";
    for (const auto& [cell, c] : cells) {
        const auto& [x, y, z] = cell;
        // Division 0,0,0 marks a leaf. The voxel at 1,2,3 in pure red becomes
        // "|cube;0,0,0;255,0,0,255;1,3,2". The '|' goes in front, so the text has no empty last
        // record.
        t += "|cube;0,0,0;" + ToText(c.r) + "," + ToText(c.g) + "," + ToText(c.b) + "," + ToText(c.a) + ";" + ToText(x) +
             "," + ToText(y) + "," + ToText(z);
    }
    return d;
}

}  // namespace vantor::vox
