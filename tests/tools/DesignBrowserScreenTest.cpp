// The design browser's components in a scene: lists built from the data folder, choosing with
// the entries' buttons, exports of the choice and the picture list.
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tools/CreateTXT.h"
#include "tools/DesignFixtures.h"
#include "tools/ExtraePNG.h"
#include "tools/FileItem.h"
#include "tools/SelectorVXD.h"
#include "tools/TempFolder.h"
#include "tools/ViewerPNG.h"

namespace vantor {
namespace {

using namespace vantor::testing;

// GoogleTest builds a new fixture object for each test, so each gets its own folder and engine.
// data_ is declared before engine_, so the engine is destroyed first, while the folder object
// still exists.
class DesignBrowserScreen : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetDataFolder(data_.str());
        Scene& scene = engine_.scene();
        // The entry template: a button with a preview and a name, kept inactive.
        entry_ = scene.CreateObject("Entry");
        entry_->SetActive(false);
        entry_->AddComponent<Button>();
        auto* raw = scene.CreateObject("Mini", entry_)->AddComponent<RawImage>();
        auto* name = scene.CreateObject("Name", entry_)->AddComponent<Text>();
        auto* item = entry_->AddComponent<FileItem>();
        // Both pointers name children of the template. The preview test relies on each listed
        // entry having a picture of its own: the first entry gets a texture while the second still
        // has none.
        item->mini_raw = raw;
        item->name_txt = name;
    }
    // The data folder is set through a static call and would outlast the test, so it is reset
    // here. TearDown runs before data_ is destroyed.
    void TearDown() override { Paths::SetDataFolder(""); }

    // Works for list components with the fields PivoteItem, FileItem and MultipleSelectors. The
    // list comes back still inactive, and the test enables it once its files are written.
    template <class List>
    List* MakeList(bool multiple) {
        SceneObject* obj = engine_.scene().CreateObject("List");
        // Must come before the component is added: enabling is what builds the list, and the
        // pivot, the template and the choice mode have to be set by then.
        obj->SetActive(false);
        auto* list = obj->AddComponent<List>();
        list->PivoteItem = engine_.scene().CreateObject("Pivot", obj);
        list->FileItem = entry_;
        list->MultipleSelectors = multiple;
        return list;
    }

    // Returns the names in child order, so comparing them also checks the order of the list. Each
    // child of the pivot must carry a FileItem, since the result is used unchecked.
    static std::vector<std::string> EntryNames(SceneObject* pivot) {
        std::vector<std::string> names;
        for (int i = 0; i < pivot->childCount(); ++i) names.push_back(pivot->GetChild(i)->GetComponent<FileItem>()->Name());
        return names;
    }
    // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails; the
    // calling test goes on.
    static void Press(SceneObject* entry) { ASSERT_TRUE(entry->GetComponent<Button>()->Press()); }
    // An entry without an Outline counts as not outlined, and so does one whose outline has
    // another offset or colour.
    static bool Outlined(SceneObject* entry) {
        auto* o = entry->GetComponent<Outline>();
        return o && o->effectDistance == Vec2(25, -25) && o->effectColor == Color(1, 0, 0, 1);
    }

    TempFolder data_;
    Engine engine_;
    SceneObject* entry_ = nullptr;
};

TEST_F(DesignBrowserScreen, EnablingListsTheDesignFilesAndStopsAtABadOne) {
    data_.Write("a.b.vxd", DesignFileText(kDesignText, 1));
    data_.Write("b.vxd", DesignFileText(kDesignText, 2));
    // Deciphers properly, but the text holds no bar and is thus a single piece.
    data_.Write("c.vxd", Funciones::Cifrado("main;1,1,1;0;0,0,0", "Rupo7K"));
    // A sound file after the bad one: its absence from the list shows that listing stops at c.vxd
    // instead of skipping it.
    data_.Write("d.vxd", DesignFileText(kDesignText, 3));
    auto* list = MakeList<SelectorVXD>(false);
    // Has to exist before the list is enabled, because the bad file is logged during that call.
    LogCapture cap;
    list->gameObject()->SetActive(true);
    SceneObject* pivot = list->PivoteItem.Get();
    EXPECT_EQ(EntryNames(pivot), (std::vector<std::string>{"a.b", "b"}));
    EXPECT_TRUE(cap.Contains("c.vxd"));
    EXPECT_TRUE(cap.Contains("fewer than five"));
    auto* first = pivot->GetChild(0)->GetComponent<FileItem>();
    auto* second = pivot->GetChild(1)->GetComponent<FileItem>();
    EXPECT_EQ(first->ruta_str, data_.File("a.b.vxd"));
    // The previews follow the entries, one a frame.
    EXPECT_FALSE(first->mini_raw->texture);
    EXPECT_EQ(list->PreviewsWaiting(), 2u);
    engine_.Step(1.0f / 60);
    ASSERT_TRUE(first->mini_raw->texture);
    EXPECT_FALSE(second->mini_raw->texture);
    EXPECT_EQ(first->mini_raw->texture->width(), 7);
    // The red value 1 is the one written into a.b.vxd above, so the texture comes from this
    // entry's own file.
    EXPECT_EQ(first->mini_raw->texture->GetPixel32(0, 0), Color32(1, 20, 30, 255));
    engine_.Step(1.0f / 60);
    EXPECT_TRUE(second->mini_raw->texture);
    EXPECT_EQ(list->PreviewsWaiting(), 0u);
}

TEST_F(DesignBrowserScreen, ThePassphraseComesFromTheSettings) {
    MemorySettingsStore store;
    SetSettings(&store);
    store.SetString("DesignFilePassphrase", "otra");
    // Enciphered with the passphrase from the store, so the entry can appear only if the list
    // reads that setting.
    data_.Write("a.vxd", DesignFileText(kDesignText, 1, "otra"));
    auto* list = MakeList<SelectorVXD_TXT>(false);
    list->gameObject()->SetActive(true);
    EXPECT_EQ(EntryNames(list->PivoteItem.Get()), std::vector<std::string>{"a"});
    // The store is a local variable, so the global pointer to it is taken back before it goes out
    // of scope. The check above is an EXPECT, which lets this line run even when it fails.
    SetSettings(nullptr);
}

TEST_F(DesignBrowserScreen, ButtonsChooseOneOrSeveralWithARedOutline) {
    data_.Write("a.vxd", DesignFileText());
    data_.Write("b.vxd", DesignFileText());
    for (bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "multiple" : "single");
        auto* list = MakeList<SelectorVXD>(multiple);
        list->gameObject()->SetActive(true);
        SceneObject* a = list->PivoteItem->GetChild(0);
        SceneObject* b = list->PivoteItem->GetChild(1);
        Press(a);
        Press(b);
        engine_.Step(1.0f / 60);
        // After a and then b, a single choice holds just b, while a multiple choice holds both.
        EXPECT_EQ(list->ChosenITEMS.size(), multiple ? 2u : 1u);
        EXPECT_EQ(Outlined(a), multiple);
        EXPECT_TRUE(Outlined(b));
        Press(b);  // again
        engine_.Step(1.0f / 60);
        EXPECT_EQ(Outlined(b), !multiple);
        // One entry is left either way, for different reasons: a single choice keeps b when it is
        // pressed again, a multiple choice drops b and keeps a.
        EXPECT_EQ(list->ChosenITEMS.size(), 1u);
    }
}

TEST_F(DesignBrowserScreen, ExportsWriteTheChoiceAndReenablingClearsIt) {
    data_.Write("a.b.vxd", DesignFileText(kDesignText, 5));
    data_.Write("z.vxd", DesignFileText(kDesignText, 6));
    auto* pictures = MakeList<SelectorVXD>(true);
    auto* texts = MakeList<SelectorVXD_TXT>(true);
    auto* png = engine_.scene().CreateObject("Export")->AddComponent<ExtraePNG>();
    auto* txt = engine_.scene().CreateObject("ExportTxt")->AddComponent<CreateTXT>();
    // Each exporter reads the choice of its own list, so the two entries are pressed separately
    // below.
    png->selectorVXD = pictures;
    txt->selectorVXD = texts;
    pictures->gameObject()->SetActive(true);
    texts->gameObject()->SetActive(true);

    png->CreatingPNG();  // nothing chosen
    txt->CreatingTXT();
    EXPECT_FALSE(data_.Exists("a.b.png"));
    EXPECT_FALSE(data_.Exists("a.b.txt"));

    // Child 0 is a.b, which sorts before z; z stays unchosen and must not be exported.
    Press(pictures->PivoteItem->GetChild(0));
    Press(texts->PivoteItem->GetChild(0));
    png->CreatingPNG();
    txt->CreatingTXT();
    EXPECT_EQ(PreviewImage::Decode(data_.Read("a.b.png"))->width, 7);
    EXPECT_EQ(data_.Read("a.b.txt"), DesignFile::WithPreview(kDesignText, SolidPng(7, 5, 5, 20, 30)));
    EXPECT_FALSE(data_.Exists("z.png"));

    // The picture list shows the exported picture, named without its extension.
    SceneObject* viewerObj = engine_.scene().CreateObject("Viewer");
    viewerObj->SetActive(false);
    auto* viewer = viewerObj->AddComponent<ViewerPNG>();
    viewer->PivoteItem = engine_.scene().CreateObject("ViewerPivot", viewerObj);
    viewer->FileItem = entry_;
    viewerObj->SetActive(true);
    // By now the folder also holds two .vxd files and a.b.txt; only the picture is listed.
    EXPECT_EQ(EntryNames(viewer->PivoteItem.Get()), std::vector<std::string>{"a.b"});
    engine_.Step(1.0f / 60);
    const auto* shown = viewer->PivoteItem->GetChild(0)->GetComponent<FileItem>()->mini_raw->texture.get();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetPixel32(0, 0), Color32(5, 20, 30, 255));

    pictures->gameObject()->SetActive(false);
    pictures->gameObject()->SetActive(true);
    EXPECT_TRUE(pictures->ChosenITEMS.empty());
    engine_.Step(1.0f / 60);
    // Two entries, not four: enabling again rebuilds the list and the old entries are gone after a
    // frame.
    EXPECT_EQ(pictures->PivoteItem->childCount(), 2);
}

}  // namespace
}  // namespace vantor
