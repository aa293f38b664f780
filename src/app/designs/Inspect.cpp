// vantor-designs inspect: builds a design text headless with the level's own cube builder and
// prints what came out as JSON (count, offsets, bounds, fit, the root's pose and every leaf).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/designs/Commands.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "design/CubeBuilder.h"
#include "design/DesignVisuals.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

namespace vantor::designs {
namespace {

// Builds one design text in an engine without a window and prints the resulting objects as JSON.
// Inspect reads the arguments and the file, creates the scene objects CubeBuilder works on, lets
// it build, then gathers the whole answer in one string with Num and Vec. That string is printed
// only at the end, so a failed build leaves standard output empty and its log lines go to standard
// error.
std::string Num(float v) {
    // JSON has no way to write infinity or NaN as a number.
    if (!std::isfinite(v)) return "null";
    char buf[32];
    // Gives the shortest digits that read back as the same float, whatever the locale: 0.1f prints
    // as 0.1, not 0.100000001. No terminating zero is written, so r.ptr marks the end.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Vec(const Vec3& v) {
    std::string s = "[";
    s += Num(v.x);
    s += ", ";
    s += Num(v.y);
    s += ", ";
    s += Num(v.z);
    s += "]";
    return s;
}

// Adds no command name of its own, unlike the shared Fail of the other commands, so callers put
// "inspect: " in the message themselves.
int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

int Inspect(const std::vector<std::string>& args) {
    std::string file;
    bool bonus = false;
    float height = 0;
    // Arguments are handled strictly from left to right, so an unknown option ahead of --help ends
    // in an error and not in the help text.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::printf("Usage: vantor-designs inspect FILE [--bonus] [--height H]\n"
                        "Builds the design text in FILE as a level would and prints it as JSON.\n"
                        "  --bonus       gold cubes, as in a bonus level\n"
                        "  --height H    the height of the lowest cube row (default 0)\n");
            return 0;
        }
        if (a == "--bonus") {
            bonus = true;
        } else if (a == "--height") {
            if (i + 1 >= args.size()) return Fail("inspect: --height needs a number");
            // The value is taken without looking at its first character, which lets "--height -2"
            // through as a number and not an unknown option.
            const std::string& v = args[++i];
            constexpr double kFloatMax = std::numeric_limits<float>::max();
            // The bounds are those of float because converting a double beyond them to float is
            // undefined.
            const auto parsed = NumberFormat::ParseDecimal(v, -kFloatMax, kFloatMax);
            if (!parsed) return Fail("inspect: --height needs a number, not " + v);
            height = static_cast<float>(*parsed);
        } else if (!a.empty() && a[0] == '-') {
            return Fail("inspect: unknown option " + a);
        } else if (file.empty()) {
            file = a;
        } else {
            return Fail("inspect: one design file at a time");
        }
    }
    if (file.empty()) return Fail("Usage: vantor-designs inspect FILE [--bonus] [--height H]");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("inspect: cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();

    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    Scene& scene = engine.scene();
    SceneObject* templates = scene.CreateObject("Templates");
    SceneObject* cube = scene.CreateObject("Cube", templates);
    cube->AddComponent<MeshRenderer>(Mesh::Cube());
    cube->AddComponent<BoxCollider>();
    cube->AddComponent<RigidBody>();
    templates->SetActive(false);
    SceneObject* root = scene.CreateObject("Design");
    // The ground hangs under the same root as the cubes, which is why the loop over the leaves has
    // to skip it.
    SceneObject* ground = scene.CreateObject("Ground", root);

    CubeBuilder builder;
    builder.pivote = root;
    builder.ground = ground;
    builder.temporalPivote = scene.CreateObject("Knocked");
    builder.cubeTemplate = cube;
    builder.HeightCubes = height;

    // The builder's objects, template and height are all assigned before this call. Inspect never
    // steps the engine, so the poses printed are those the build left behind.
    builder.ResetEnvironment();
    {
        // The log is kept quiet during the build while its lines are collected, and they are shown
        // only if the build fails. Quiet is switched off again before the result is tested, so
        // both ways out restore it.
        LogCapture capture;
        Log::SetQuiet(true);
        const bool ok = builder.OpenFileIO(text.str(), bonus);
        Log::SetQuiet(false);
        if (!ok) {
            for (const auto& line : capture.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
            return 1;
        }
    }

    const Vec3 euler = root->localEulerAngles();
    // Angles are wrapped so that a small tilt stored as 350 degrees prints as -10.
    const Vec3 tilt(math::WrapAngle180(euler.x), math::WrapAngle180(euler.y), math::WrapAngle180(euler.z));
    std::string out;
    out += "{\"cubes\": ";
    out += std::to_string(builder.CantidadMaxima());
    out += ", \"alturaMinima\": ";
    out += Num(builder.AlturaMinima());
    out += ", \"universalOffset\": ";
    out += Vec(builder.UniversalOffset());
    out += ", \"min\": ";
    out += Vec({builder.minX(), builder.minY(), builder.minZ()});
    out += ", \"max\": ";
    out += Vec({builder.maxX(), builder.maxY(), builder.maxZ()});
    out += ", \"h\": ";
    out += Num(builder.h());
    out += ",\n \"root\": {\"localPosition\": ";
    out += Vec(root->localPosition());
    out += ", \"localScale\": ";
    out += Vec(root->localScale());
    out += ", \"localEuler\": ";
    out += Vec(tilt);
    out += "},\n \"leaves\": [";
    bool first = true;
    for (SceneObject* leaf : root->children()) {
        if (leaf == ground) continue;
        // A leaf without a colour of its own is reported as white.
        const Color32 c(design::GetCubeColor(leaf).value_or(Color::white()));
        // The separator goes before each leaf except the first, since JSON allows no trailing
        // comma.
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"local\": ";
        out += Vec(leaf->localPosition());
        out += ", \"scale\": ";
        // Only x is printed, so each leaf's size is a single number.
        out += Num(leaf->localScale().x);
        out += ", \"color\": [";
        const int channels[] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; ++k) {
            if (k) out += ", ";
            out += std::to_string(channels[k]);
        }
        out += "]}";
    }
    // With no leaves the list closes at once as "[]"; otherwise the bracket goes on a line of its
    // own.
    out += first ? "]}\n" : "\n ]}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

const DesignCommandRegistrar kInspect({"inspect", "inspect FILE [--bonus] [--height H]",
                                       "build a design text headless and print it as JSON", Inspect});

}  // namespace
}  // namespace vantor::designs
