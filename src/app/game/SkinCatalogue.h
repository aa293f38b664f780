// The skins on sale and on offer, made in code: bomb materials with their patterns, cannon models
// built from the engine's shapes, and painted backgrounds; and the card pictures of each, drawn
// from the same material, model or picture. List order is shop order: bomb skins 1 and 2 are
// the daily reward's, the backgrounds after the default are the level gift's, in order.
//
// The card pictures and the backgrounds are painted the first time a frame shows them, not when
// the catalogue is made (most are never seen in a run, and painting them all took most of the
// game's start): each comes as an empty texture (a background's sprite already has its size)
// whose pixels fill in when a frame's UI draws it, when a watched renderer's material wears it,
// or when ShownPictures::PaintIfWaiting asks. The bomb materials' own patterns are painted at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/SkinManager.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace vantor {

class Engine;
class MeshRenderer;
class Scene;
class SceneObject;

struct BombSkinContent {
    std::string name;   // the settings-key name
    std::string title;  // shown on the card
    float price = 0;
    bool special = false;  // not for sale: granted by the daily reward
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> picture;
};

struct CannonSkinContent {
    std::string name, title;
    float price = 0;
    SceneObject* model = nullptr;  // a template tagged "Canon", barrel along +z
    std::shared_ptr<Texture> picture;
    std::shared_ptr<Texture> lockedPicture;  // the picture darker and greyer: a cannon not yet owned
};

struct BackgroundContent {
    std::string name, title;
    float price = 0;
    BackgroundSkin skin;
};

std::vector<BombSkinContent> MakeBombSkins();
// The models are made under `templates`, which should be inactive.
std::vector<CannonSkinContent> MakeCannonSkins(Scene& scene, SceneObject* templates);
std::vector<BackgroundContent> MakeBackgrounds();

// Each frame of `engine` from now on paints the waiting pictures the materials of `watched` wear
// before the 3D pass draws them (the level's backdrop wears the current background).
void WatchForShownPictures(Engine& engine, const std::vector<MeshRenderer*>& watched);

}  // namespace vantor
