// Holds the game's sound while something covers the game: the sponsored clip, the window out of
// focus. Holds nest: the first pauses music and effects where they are (SoundCS::PauseAll), the
// last one released resumes them, so a clip that ends while the window is away stays silent
// until the window comes back.
#pragma once

namespace vantor {

class SoundHold {
public:
    static void Hold();
    static void Release();  // a release without a hold does nothing
    static int count();
};

}  // namespace vantor
