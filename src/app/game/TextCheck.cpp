// `vantor --check-texts`: builds the game's screens without a window at the --size given, then
// looks at every text label of every screen, shown or not, in each of the three languages. It
// lists each label that shows words without a text id, each id with no text in some language,
// each text that does not fit its label's box even at the smallest size the label may shrink to
// and each text drawn partly outside the window; and each button and each framed panel (an image
// with an outline: cards, pop-ups, day cards) that lies partly outside the window, since a panel
// cut by the window's edge hides what it holds. A scrolling list's contents are excepted. Exits 1
// when it lists anything.
#include "app/game/TextCheck.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "localisation/AsignarTxt.h"
#include "localisation/ControladorIdioma.h"
#include "shell/PanelFit.h"

namespace vantor {

namespace {

std::string PathOf(const SceneObject* o) {
    std::string path;
    for (; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
}

bool IsLetter(uint32_t cp) {
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7);
}

// Words, not a value: two letters in a row somewhere ("x2", "+300", "0:45" and "X" are values).
bool HasWords(const std::string& text) {
    bool previous = false;
    for (size_t i = 0; i < text.size();) {
        const bool letter = IsLetter(NextCodepoint(text, i));
        if (letter && previous) return true;
        previous = letter;
    }
    return false;
}

bool InScrollingList(const SceneObject* obj) {
    for (const SceneObject* o = obj; o; o = o->parent())
        if (o->GetComponent<ScrollView>()) return true;
    return false;
}

// Partly outside the window, by more than a pixel.
bool OffTheWindow(const Rect& r) {
    return r.width > 0 && (r.x < -1 || r.y < -1 || r.x + r.width > Screen::width() + 1 ||
                           r.y + r.height > Screen::height() + 1);
}

std::string Size(const Vec2& v) {
    return std::to_string(static_cast<int>(v.x + 0.5f)) + "x" + std::to_string(static_cast<int>(v.y + 0.5f));
}

}  // namespace

int CheckTexts(Engine& engine) {
    // A frame lays the canvases out for the window size; the screens and panels not on show
    // are arranged and fitted as they would be when shown.
    engine.Step(1.0f / 60.0f);
    for (CanvasArrangement* a : engine.scene().FindObjectsOfType<CanvasArrangement>(true)) a->Apply();
    for (KeepInCanvas* k : engine.scene().FindObjectsOfType<KeepInCanvas>(true)) k->Fit();
    const IdiomaDisponibles languages[] = {IdiomaDisponibles::English, IdiomaDisponibles::Spanish,
                                           IdiomaDisponibles::Portuguese};
    std::vector<ContenedorTextos> tables;
    for (IdiomaDisponibles l : languages) {
        ControladorIdioma::SetContenedorTextos(std::nullopt);
        ControladorIdioma::LoadCSVFile(l);
        if (!ControladorIdioma::GetContenedorTextos()) {
            std::printf("texts check: the localisation table has no %s texts\n", IdiomaName(l).c_str());
            return 1;
        }
        tables.push_back(*ControladorIdioma::GetContenedorTextos());
    }

    int labels = 0, problems = 0;
    auto report = [&](const std::string& line) {
        std::printf("%s\n", line.c_str());
        ++problems;
    };
    // A label showing its text: every glyph inside the window (outside a scrolling list), the
    // text inside its box.
    auto checkShown = [&](Text* t, const std::string& what, const std::string& language, bool scrolls) {
        if (t->text().empty()) return;
        if (!scrolls && OffTheWindow(t->glyphScreenRect()))
            report("label " + what + ", " + language + ": \"" + t->text() + "\" runs off the window");
        if (t->fits()) return;
        report("label " + what + ", " + language + ": \"" + t->text() + "\" needs " + Size(t->laidOutSize()) +
               " at size " + std::to_string(t->resolvedFontSize()) + " in a box of " + Size(t->rectTransform()->size()));
    };
    const std::vector<Text*> all = engine.scene().FindObjectsOfType<Text>(true);
    std::vector<AsignarTxt*> seen;
    for (Text* label : all) {
        SceneObject* obj = label->gameObject();
        const std::string path = PathOf(obj);
        AsignarTxt* id = obj->GetComponent<AsignarTxt>();
        if (!id) {
            CodeDrivenLabel* driven = obj->GetComponent<CodeDrivenLabel>();
            if (driven && !driven->shows.empty()) {
                // Each text the code looks up for the label, in each language, put in the label.
                ++labels;
                const std::string kept = label->text();
                for (const std::string& shown : driven->shows)
                    for (size_t l = 0; l < tables.size(); ++l) {
                        const std::string language = IdiomaName(languages[l]);
                        const std::optional<std::string> text = tables[l].ObtenerTexto(shown);
                        if (!text || text->empty()) {
                            report("label " + path + " (shows " + shown + "): no " + language + " text");
                            continue;
                        }
                        label->SetText(*text);
                        checkShown(label, path + " (shows " + shown + ")", language, InScrollingList(obj));
                    }
                label->SetText(kept);
                continue;
            }
            if (driven || !HasWords(label->text())) continue;
            ++labels;
            report("label " + path + ": shows \"" + label->text() + "\" without a text id");
            continue;
        }
        ++labels;
        bool first = true;
        for (AsignarTxt* s : seen) first = first && s != id;
        if (!first) continue;  // an object with two labels is looked at once, for both
        seen.push_back(id);
        const bool scrolls = InScrollingList(obj);
        for (size_t l = 0; l < tables.size(); ++l) {
            const std::string language = IdiomaName(languages[l]);
            const std::optional<std::string> text = tables[l].ObtenerTexto(id->stringid);
            if (!text || text->empty())
                report("label " + path + " (id " + id->stringid + "): no " + language + " text");
            id->Relabel(tables[l]);
            for (Text* t : obj->GetComponents<Text>()) checkShown(t, path + " (id " + id->stringid + ")", language, scrolls);
        }
    }
    // Buttons and framed panels, shown or not, whole in the window.
    int panels = 0;
    for (Image* image : engine.scene().FindObjectsOfType<Image>(true)) {
        SceneObject* obj = image->gameObject();
        if (!obj->GetComponent<Button>() && !obj->GetComponent<Outline>()) continue;
        if (InScrollingList(obj)) continue;
        ++panels;
        const Rect r = image->rectTransform()->screenRect();
        if (OffTheWindow(r))
            report("panel " + PathOf(obj) + ": " + Size(Vec2(r.width, r.height)) + " at " +
                   Size(Vec2(r.x, r.y)) + " runs off the window");
    }
    std::printf("%d buttons and panels\n", panels);
    std::printf("texts check at %dx%d: %d labels, %d problems\n", Screen::width(), Screen::height(), labels,
                problems);
    return problems ? 1 : 0;
}

}  // namespace vantor
