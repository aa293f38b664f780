// The language choice and the lookups: what a label shows for each system language and stored
// choice, the picker with its restart notice, and what a missing or damaged table does.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/Log.h"
#include "core/SettingsStore.h"
#include "engine/Engine.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "localisation/AsignarTxt.h"
#include "localisation/ControladorIdioma.h"
#include "localisation/DesignNames.h"
#include "localisation/SelectorIdioma.h"

namespace vantor {
namespace {

// Exercises the language controller through its static state: the installed settings store, the
// system language override and the table source. A first lookup after a reset settles the language
// and reads the table; later lookups reuse both, so cases must clear the store and restart before
// setting up the next situation. The screen tests add an engine on top, where labels translate
// themselves on creation and the picker writes the choice into the same store.
const char* kTable =
    "id,note,English,Spanish,Portuguese\n"
    "TapToStart,,Tap to start,Toca para empezar,Toque para começar\n"
    "Day,,Day,Día,\n"
    "TapToStart,,second,segunda,segunda\n";

// The controller's state is static and outlives a test, so SetUp and TearDown both reset it.
// Language numbers are 0 English, 1 Spanish and 2 Portuguese, and number n reads table column n +
// 2, after the id and the note.
class Localisation : public ::testing::Test {
protected:
    void SetUp() override {
        SetSettings(&store);
        ControladorIdioma::Reset();
        UseTable(kTable);
    }
    // The table source captures this fixture and the settings point at its store member, so both
    // must be detached before the fixture is destroyed.
    void TearDown() override {
        ControladorIdioma::tableSource = nullptr;
        ControladorIdioma::Reset();
        DeviceInfo::OverrideSystemLanguage("");
        SetSettings(nullptr);
    }
    // The text is captured by value, so the source can be called repeatedly and returns the same
    // table. Passing nullopt stands for a missing table. Replacing the source affects only a load
    // still to come: after a lookup has loaded a table, call Restart as well.
    void UseTable(std::optional<std::string> text) {
        ControladorIdioma::tableSource = [this, text](std::string&) {
            ++loads;
            return text;
        };
    }
    // A game start: the lookups and the language are fresh, the store is kept.
    void Restart() { ControladorIdioma::Reset(); }

    MemorySettingsStore store;
    // Counts calls of the source, including those that return nullopt. Restart does not clear it.
    int loads = 0;
};

TEST_F(Localisation, LanguageFollowsTheStoredChoiceElseTheSystem) {
    struct Case {
        const char* system;
        std::optional<int> stored;
        const char* shown;
        std::optional<int> storedAfter;
    };
    // In stored and storedAfter, nullopt means that the key is absent, which differs from a stored
    // 0 (English).
    const Case cases[] = {
        {"en", std::nullopt, "Authored", std::nullopt},   // an English system reads no table
        {"en", 1, "Toca para empezar", 1},                // a stored choice is honoured anyway
        {"en", 2, "Toque para começar", 2},
        {"es", std::nullopt, "Toca para empezar", 1},     // derived and stored
        {"pt", std::nullopt, "Tap to start", 0},          // Portuguese systems start in English
        {"pt", 2, "Toque para começar", 2},
        {"fr", std::nullopt, "Tap to start", 0},
        {"es", 7, "Toca para empezar", 1},                // no language of the game: rewritten
        {"en", -1, "Tap to start", 0},
    };
    for (const Case& c : cases) {
        // A case may write a derived language. Without clearing, the 1 stored for the Spanish
        // system would be honoured in the Portuguese case after it, which expects 0.
        store.DeleteAll();
        Restart();
        // Setting the system language and the stored choice after the restart is early enough,
        // because the language is settled in the lookup below.
        DeviceInfo::OverrideSystemLanguage(c.system);
        if (c.stored) store.SetInt("Language", *c.stored);
        EXPECT_EQ(ControladorIdioma::ObtenerTexto("TapToStart", "Authored"), c.shown) << c.system;
        EXPECT_EQ(store.HasKey("Language"), c.storedAfter.has_value()) << c.system;
        if (c.storedAfter) {
            EXPECT_EQ(store.GetInt("Language"), *c.storedAfter) << c.system;
            EXPECT_EQ(static_cast<int>(ControladorIdioma::currentLanguage), *c.storedAfter) << c.system;
        }
    }
}

TEST_F(Localisation, LookupsFallBackToTheCallersTextAndLoadOnce) {
    DeviceInfo::OverrideSystemLanguage("pt");
    store.SetInt("Language", 2);
    // The Day row ends in a comma, which adds no field, so its Portuguese cell is null and the
    // caller's text is used. English is not tried in between.
    EXPECT_EQ(ControladorIdioma::ObtenerTexto("Day", "Day"), "Day");             // empty cell
    EXPECT_EQ(ControladorIdioma::ObtenerTexto("NoSuchId", "Mine"), "Mine");
    // TapToStart has two rows; the later one would give "segunda".
    EXPECT_EQ(ControladorIdioma::ObtenerTexto("TapToStart", ""), "Toque para começar");  // first row wins
    EXPECT_EQ(ControladorIdioma::ObtenerTexto("id", "Header"), "Header");        // the header is dropped
    EXPECT_EQ(ControladorIdioma::ObtenerTexto("", "Blank"), "Blank");            // the empty last line matches nothing
    // Five lookups, hits and misses alike, share a single read of the table.
    EXPECT_EQ(loads, 1);
}

TEST_F(Localisation, AMissingOrDamagedTableKeepsTheAuthoredTextsWithOneLogLine) {
    struct Case {
        std::optional<std::string> table;
        const char* logged;
    };
    // Spanish needs column 3. The last table is two fields wide, which makes a grid of three
    // columns, 0 to 2, so the column does not exist at all. The first three fail earlier: no text,
    // a lone Latin-1 byte, and a field of 1,048,576 characters.
    const Case cases[] = {
        {std::nullopt, "No se ha encontrado el fichero Spanish"},
        {std::string("id,n,en,es\nTapToStart,,Tap,Toca\xE1\n"), "not UTF-8"},
        {std::string("id,n,en,es\nTapToStart,,Tap,") + std::string(1 << 20, 'a') + "\n", "longer than"},
        {std::string("id,n\nTapToStart\n"), "no column for Spanish"},
    };
    DeviceInfo::OverrideSystemLanguage("es");
    for (const Case& c : cases) {
        store.DeleteAll();
        Restart();
        UseTable(c.table);
        // Capture starts before the first lookup, since that is when the table is loaded and the
        // warning written.
        LogCapture log;
        EXPECT_EQ(ControladorIdioma::ObtenerTexto("TapToStart", "Tap to start"), "Tap to start");
        // A second lookup after the failed load must stay silent: the failure is remembered,
        // otherwise the count below would be 2.
        EXPECT_EQ(ControladorIdioma::ObtenerTexto("Day", "Day"), "Day");
        EXPECT_FALSE(ControladorIdioma::GetContenedorTextos());
        int warnings = 0;
        // The line that reports the detected language is expected here and left out; every other
        // line counts as a warning.
        for (const auto& line : log.Lines()) warnings += line.find("Idioma detectado") == std::string::npos;
        EXPECT_EQ(warnings, 1) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

// The Lonely row has an id and nothing else, so its Spanish cell is null. That costs only this row
// its translation, and the log names the first such id.
TEST_F(Localisation, AnIdWithoutColumnsKeepsItsTextAndTheOthersLoad) {
    DeviceInfo::OverrideSystemLanguage("es");
    UseTable(std::string("id,n,en,es\nLonely\nDay,,Day,Día\n"));
    LogCapture log;
    EXPECT_EQ(ControladorIdioma::ObtenerTexto("Lonely", "Alone"), "Alone");
    EXPECT_EQ(ControladorIdioma::ObtenerTexto("Day", "Day"), "Día");
    EXPECT_TRUE(log.Contains("the first is Lonely"));
}

class LocalisedScreen : public Localisation {
protected:
    void SetUp() override {
        Localisation::SetUp();
        engine = std::make_unique<Engine>();
        root = Ui::CreateCanvas(engine->scene(), "Canvas")->gameObject();
    }
    // The engine goes first, so that its components are destroyed while the store and the table
    // source are still in place.
    void TearDown() override {
        engine.reset();
        Localisation::TearDown();
    }
    std::unique_ptr<Engine> engine;
    // Lives in the engine's scene and is not owned here; do not use it after the engine is reset.
    SceneObject* root = nullptr;
};

TEST_F(LocalisedScreen, LabelsSwapTheirTextWhenCreated) {
    DeviceInfo::OverrideSystemLanguage("es");
    Text* start = AsignarTxt::On(Ui::CreateText(root, "Start", "Tap to start", 40, {400, 80}), txtMain::TapToStart);
    Text* plain = Ui::CreateText(root, "Plain", "Tap to start", 40, {400, 80});
    RectTransform* hidden = Ui::CreateRect(root, "Hidden");
    hidden->gameObject()->SetActive(false);
    // The parent is inactive, so adding the component does not translate yet. Activating the
    // parent below does so at once, without an engine step.
    Text* later = AsignarTxt::On(Ui::CreateText(hidden->gameObject(), "Day", "Day", 40, {400, 80}), "Day");
    EXPECT_EQ(start->text(), "Toca para empezar");
    EXPECT_EQ(start->gameObject()->GetComponent<AsignarTxt>()->categoria, txtCategoria::Main);
    EXPECT_EQ(plain->text(), "Tap to start");
    EXPECT_EQ(later->text(), "Day");  // not created yet
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(later->text(), "Día");
}

TEST_F(LocalisedScreen, LabelsShrinkToFitAndRelabelFromAnyLanguageWithTheirAuthoredTextAsFallback) {
    DeviceInfo::OverrideSystemLanguage("es");
    Text* start = AsignarTxt::On(Ui::CreateText(root, "Start", "Tap to start", 40, {400, 80}), txtMain::TapToStart);
    Text* fixed = Ui::CreateText(root, "Fixed", "Day", 40, {400, 80});
    // Must come before On, which gives a label its shrink share only if it has no best-fit range
    // of its own.
    fixed->SetBestFit(true, 30, 40);
    AsignarTxt::On(fixed, "Day");
    EXPECT_FLOAT_EQ(start->shrinkToFit(), AsignarTxt::kSmallestShare);
    EXPECT_EQ(fixed->shrinkToFit(), 0);  // its own range stays
    auto* id = start->gameObject()->GetComponent<AsignarTxt>();
    EXPECT_EQ(id->authored(), std::vector<std::string>{"Tap to start"});
    id->Relabel(ContenedorTextos({Texto(std::string("TapToStart"), std::string("Toque para começar"))}));
    EXPECT_EQ(start->text(), "Toque para começar");
    // A null cell brings back the authored English text, not the Portuguese one shown just before.
    id->Relabel(ContenedorTextos({Texto(std::string("TapToStart"), std::nullopt)}));
    EXPECT_EQ(start->text(), "Tap to start");
}

TEST_F(LocalisedScreen, PickerMarksTheLanguageAndAsksForARestart) {
    DeviceInfo::OverrideSystemLanguage("en");
    auto* picker = root->AddComponent<SelectorIdioma>();
    // The entries are in the order of the language numbers, because the checks below use the
    // number as the index.
    for (const char* name : {"English", "Spanish", "Portuguese"}) {
        Button* b = Ui::CreateButton(root, name, name, {200, 80});
        Image* glow = Ui::CreateImage(b->gameObject(), "Glow", {220, 100});
        // The list can be filled after AddComponent because the picker reads it in Start, which
        // runs in the first engine step.
        picker->botones.push_back({name, b, glow});
    }
    // An entry authored in the deactivated colour keeps it when it is not chosen.
    picker->botones[2].button->GetComponent<Image>()->color = Color(picker->colorDesactivado);
    Text* notice = Ui::CreateText(root, "Restart", "", 40, {600, 80});
    notice->gameObject()->AddComponent<RestartLenguageMsg>();
    notice->gameObject()->SetActive(false);
    picker->restartText = notice->gameObject();
    engine->Step(1.0f / 60);  // Start

    auto colorOf = [&](int i) { return Color32(picker->botones[i].button->GetComponent<Image>()->color); };
    auto glowOn = [&](int i) { return picker->botones[i].brillo->gameObject()->activeSelf(); };
    EXPECT_TRUE(glowOn(0));
    EXPECT_FALSE(glowOn(1));
    EXPECT_EQ(colorOf(0), picker->colorSeleccionado);
    EXPECT_EQ(colorOf(1), picker->colorActivado);
    EXPECT_EQ(colorOf(2), picker->colorDesactivado);
    // Showing the picker marks English without storing it; only SetIdioma writes a choice.
    EXPECT_FALSE(store.HasKey("Language"));

    picker->SetIdioma(1);
    EXPECT_EQ(store.GetInt("Language"), 1);
    EXPECT_TRUE(glowOn(1));
    EXPECT_FALSE(glowOn(0));
    EXPECT_EQ(colorOf(0), picker->colorActivado);
    ASSERT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_EQ(notice->text(), "Es necesario reiniciar Vantor");
    // The notice is worded in the language just picked, while its visibility depends on whether
    // that differs from the language the game started in.
    picker->SetIdioma(2);
    EXPECT_EQ(notice->text(), "Reiniciar é necessário");
    picker->SetIdioma(0);  // back to the language the game started in
    EXPECT_FALSE(notice->gameObject()->activeSelf());

    // After a restart with Spanish chosen, labels read Spanish on this English system.
    picker->SetIdioma(1);
    Restart();
    Text* label = AsignarTxt::On(Ui::CreateText(root, "Start", "Tap to start", 40, {400, 80}), txtMain::TapToStart);
    EXPECT_EQ(label->text(), "Toca para empezar");
    auto* again = root->AddComponent<SelectorIdioma>();
    // Both pickers share the same buttons and glows, so glowOn, which reads through the first one,
    // also sees what the second one's Start marks.
    again->botones = picker->botones;
    engine->Step(1.0f / 60);
    EXPECT_TRUE(glowOn(1));
    EXPECT_EQ(again->lastLenguage, IdiomaDisponibles::Spanish);
}

// A design's name comes from its row in every language, the English one too, where the screens
// have no authored text to fall back on; a design without a row shows its file's name.
TEST_F(LocalisedScreen, DesignNamesComeFromTheirRowInEveryLanguageElseTheFileName) {
    UseTable(std::string("id,note,English,Spanish,Portuguese\n"
                         "design_manzana,design name,Apple,Manzana,Maçã\n"
                         "design_pez,design name,Fish,Pez,\n"));
    struct Case {
        const char* system;
        std::optional<int> stored;
        const char* design;
        const char* shown;
    };
    // The id is built from the bare file name: "Disenos/a03_manzana.txt" loses its folder, its
    // extension and the "a03_" prefix and becomes design_manzana. Names such as mi_castillo and
    // z9_barco have no prefix of that form and stay whole.
    const Case cases[] = {
        {"en", std::nullopt, "a03_manzana", "Apple"},  // an English system reads the English column
        {"es", std::nullopt, "a03_manzana", "Manzana"},
        {"en", 2, "Disenos/a03_manzana.txt", "Maçã"},
        {"es", 0, "manzana", "Apple"},
        {"pt", 2, "b02_pez", "Fish"},                  // no Portuguese text: the English name
        {"es", std::nullopt, "mi_castillo", "mi_castillo"},  // an author's own design: its file name
        {"en", std::nullopt, "z9_barco", "z9_barco"},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        if (c.stored) store.SetInt("Language", *c.stored);
        DeviceInfo::OverrideSystemLanguage(c.system);
        Restart();
        EXPECT_EQ(DesignNames::Shown(c.design), c.shown) << c.system << " " << c.design;
        // The label carries the design's id, with its English name as the authored text.
        Text* label = Ui::CreateText(root, "Design", "", 40, {400, 80});
        DesignNames::Label(*label, c.design);
        EXPECT_EQ(label->text(), c.shown) << c.design;
        auto* id = label->gameObject()->GetComponent<AsignarTxt>();
        ASSERT_TRUE(id);
        EXPECT_EQ(id->stringid, DesignNames::TextId(c.design));
        // An empty table has no row for the id, so the label falls back to its authored text. For
        // a03_manzana in Spanish it goes from "Manzana" to "Apple".
        id->Relabel(ContenedorTextos({}));
        EXPECT_EQ(label->text(), DesignNames::English(c.design));
    }
    EXPECT_EQ(DesignNames::TextId("Especial/s05_arbolnavidad"), "design_arbolnavidad");

    // A missing table: the file's name, with one log line.
    DeviceInfo::OverrideSystemLanguage("en");
    store.DeleteAll();
    // The last case left a loaded table behind; without this restart the missing one would never
    // be asked for.
    Restart();
    UseTable(std::nullopt);
    LogCapture log;
    EXPECT_EQ(DesignNames::Shown("a03_manzana"), "manzana");
    EXPECT_EQ(DesignNames::Shown("b02_pez"), "pez");
    // Two lookups but one line: the failed load is not repeated, and an English system with
    // nothing stored logs no detected language, so no line needs leaving out.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace vantor
