// The check of every label of the game's screens in every language (TextCheck.cpp).
#pragma once

namespace vantor {

class Engine;

// Prints each label problem and a summary line; 0 when there is none, else 1.
int CheckTexts(Engine& engine);

}  // namespace vantor
