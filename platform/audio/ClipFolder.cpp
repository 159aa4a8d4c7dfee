/*
 * Gathers the WAV files lying directly in a folder, sorts them and adds each as a clip named after
 * its file. A folder that cannot be read loads nothing, while a bad or duplicate file is logged
 * and passed over.
 */
#include "platform/audio/ClipFolder.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace breakroom::platform::audio {

namespace {
bool IsWav(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".wav";
}
}  // namespace

int LoadClipFolder(engine::Resources& resources, engine::Log& log,
                   const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        // A separate error code, so a file whose type cannot be read is left out without ending
        // the walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && IsWav(it->path()))
            files.push_back(it->path());
    }
    if (ec) {
        log.Error("Sound clips not loaded: folder {} cannot be read ({})", folder.string(),
                  ec.message());
        return 0;
    }
    // Directory order is unspecified; sorting fixes which of two files with the same stem is
    // loaded and which is skipped.
    std::sort(files.begin(), files.end());

    int loaded = 0;
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        if (resources.Load<AudioClip>(name)) {
            log.Warning("Sound clip {} skipped: a clip named '{}' is already loaded", file.string(),
                        name);
            continue;
        }
        auto clip = AudioClip::LoadWavFile(file);
        if (!clip) {
            log.Error("Sound clip not loaded: {}", clip.ErrorMessage());
            continue;
        }
        resources.Add(std::move(*clip));
        ++loaded;
    }
    return loaded;
}

}  // namespace breakroom::platform::audio
