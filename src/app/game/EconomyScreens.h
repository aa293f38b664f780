// The economy's screens and the calls the rest of the game's assembly makes into them: the wallet
// with its balance readouts and flying coins (WalletScreen.cpp).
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

}  // namespace vantor
