#include "shell/SoundCS.h"

namespace vantor {
SoundCS* SoundCS::instance = nullptr;
}
