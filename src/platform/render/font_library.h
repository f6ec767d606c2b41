// font_library.h -- the UI's two font faces, loaded on first use.
//
// Regular and bold DejaVu Sans from the fonts-dejavu-core package. A missing font
// file is reported once on stderr, naming the file; text then draws nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/render/canvas2d.h"
#include "platform/render/font_atlas.h"

namespace gr {

class FontLibrary : public FontProvider {
 public:
  FontFace* face(FontWeight weight) override;
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<FontFace> faces_[2];
  bool tried_[2] = {false, false};
  std::string error_;
};

}  // namespace gr
