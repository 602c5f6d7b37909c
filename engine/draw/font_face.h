#pragma once
// A typeface as authored content: the font files to try, in order, and the
// one to fall back to. Fonts are opened lazily, once per pixel size.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

struct _TTF_Font;

namespace engine {

// Always there where the engine is installed (tools/install-deps).
inline constexpr const char* LastResortFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontFace : public DataAsset {
public:
  std::vector<std::string> files;  // absolute paths, tried in order
  std::string fallback;            // tried after them, then LastResortFontFile

  FontFace();
  ~FontFace() override;
  void fields(FieldVisitor& v) override { v("files", files)("fallback", fallback); }

  // The font at `pixelSize` pixels, opened on first use; null (logged once)
  // when none of the face's files, nor the last resort, opens as a font.
  _TTF_Font* font(int pixelSize) const;
  // The file the face reads, once a font has been asked for (empty before).
  const std::string& chosenFile() const;

private:
  struct Fonts;
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine
