// The economy's screens and the calls the rest of the game's assembly makes into them: the wallet
// with its balance readouts and flying coins (WalletScreen.cpp) and the skin shop
// (ShopScreen.cpp, its skins in SkinCatalogue.cpp, the cannon claim in CannonClaim.cpp), the daily reward (DailyRewardScreen.cpp) and the level gift (GiftScreen.cpp).
#pragma once

namespace vantor {

class SceneObject;
class Text;
struct LevelScene;

// The wallet, its coin group template, the overlay the coins fly over, the balance on the start
// screen and on the victory panel, and the two flight paths: 0 from the middle of the screen
// (bonus pot, daily reward) and 1 from the victory card's purse, both to the balance readout in
// the top-right corner. Call after the start screen and the result panels are built.
void BuildWallet(LevelScene& level);
// A balance readout (coin and count) in the top-right corner of `parent`, where the coins land;
// the wallet keeps it current.
Text* AddBalanceReadout(LevelScene& level, SceneObject* parent);

// The skin store with its three families, the shop screen and the "Shop" button on the start
// screen. Equipping applies to the level: the bombs' material through the cannon, the cannon's
// model, the level's backdrop. Call after the stage, the start screen, the wallet and the
// navigation are built.
void BuildShop(LevelScene& level);
// The cannon claim on the shop's cannon preview: a "Free cannon" button while a finished gallery
// has earned a cannon not yet owned (CannonClaim.cpp). Called by BuildShop.
void AddCannonClaim(LevelScene& level);
// The daily reward's panel of five days over the start screen and the panel of a skin just won;
// the reward offers itself at start and after a level (through the level controller). Call
// after the shop and the navigation are built.
void BuildDailyReward(LevelScene& level);

// The level gift's panel after the victory panel: its meter, the gift that opens when a win
// fills it and the background it grants. The victory's way on goes through it; it goes on to the
// next level itself. Call after the shop and the navigation are built.
void BuildLevelGift(LevelScene& level);
// Puts the gift between the victory panel's "Next" and the next level (or, when one design is
// played again and again, its "Play again"). Call after the progression is built.
void ConnectLevelGift(LevelScene& level);

// Opens the shop (from any control), and closes it back to the start screen.
void OpenShop(LevelScene& level);
void CloseShop(LevelScene& level);

}  // namespace vantor
