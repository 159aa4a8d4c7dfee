#pragma once
// Loads the sound clips of a content folder (content/audio/) into the resources, each named
// after its file without ".wav", so that code and content find them by name.

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace breakroom::platform::audio {

// Adds an AudioClip for every "*.wav" file directly in `folder` (in file-name order) and
// returns how many were added. A file that cannot be read is logged as an error naming the
// file and the reason, and the others still load; a name already held by a clip in the
// resources is logged as a warning and the file skipped. A missing folder is an error.
int LoadClipFolder(engine::Resources& resources, engine::Log& log,
                   const std::filesystem::path& folder);

}  // namespace breakroom::platform::audio
