// font_library.cpp -- lazy loading of the two faces.
#include "platform/render/font_library.h"

#include <cstdio>

namespace gr {

// Loads a face when its weight is first asked for; tried_ is set before the load, so a failure
// returns null from then on without retrying.
FontFace* FontLibrary::face(FontWeight weight) {
  const int i = weight == FontWeight::Bold ? 1 : 0;
  if (!tried_[i]) {
    tried_[i] = true;
    std::string error;
    faces_[i] = FontFace::load(i ? kDefaultBoldFontPath : kDefaultFontPath, error);
    if (!faces_[i]) {
      error_ = error;
      std::fprintf(stderr, "gemroll: %s\n", error.c_str());
    }
  }
  return faces_[i].get();
}

}  // namespace gr
