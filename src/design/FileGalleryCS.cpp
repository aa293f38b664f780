#include "design/FileGalleryCS.h"

namespace vantor {
FileGalleryCS* FileGalleryCS::instance = nullptr;
}
