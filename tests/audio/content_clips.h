// content_clips.h -- the game's own clip library, opened once for all audio tests,
// and every song of it rendered once (rendering is the slow part).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/clip_library.h"

namespace gr::audio::test {

std::shared_ptr<ClipLibrary> contentLibrary();
const std::map<std::string, Clip>& renderedSongs();

}  // namespace gr::audio::test
