#include "engine/draw/font_face.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

#include "engine/log/log.h"

namespace engine {

namespace {

// SDL_ttf is process-global, so this is the draw layer's one piece of
// process-wide state: the count of users of TTF_Init, locked. Fonts open
// and close under the same lock, as FreeType's one library wants.
std::mutex ttfLock;
int ttfUsers = 0;

class TtfUse {
public:
  TtfUse() {
    std::lock_guard guard(ttfLock);
    if (ttfUsers == 0 && TTF_Init() != 0) {
      log::error("cannot start SDL_ttf: ", TTF_GetError());
      return;
    }
    ++ttfUsers;
    started_ = true;
  }
  ~TtfUse() {
    if (!started_) return;
    std::lock_guard guard(ttfLock);
    if (--ttfUsers == 0) TTF_Quit();
  }
  TtfUse(const TtfUse&) = delete;
  TtfUse& operator=(const TtfUse&) = delete;
  bool started() const { return started_; }

private:
  bool started_ = false;
};

bool readWhole(const std::string& file, std::vector<char>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad() && !bytes.empty();
}

// "font assets/ui/fonts/display.json", or "font" for one made in code.
std::string nameOf(const FontFace& face) { return face.path().empty() ? "font" : "font " + face.path(); }

}  // namespace

struct FontFace::Fonts {
  bool resolved = false;
  std::string file;
  std::vector<char> bytes;  // the file, read once; every size opens from it
  std::optional<TtfUse> ttf;
  std::map<int, TTF_Font*> bySize;

  ~Fonts() {
    std::lock_guard guard(ttfLock);
    for (auto& [size, font] : bySize) {
      if (font) TTF_CloseFont(font);
    }
  }

  // The first file of the face that opens as a font, else its fallback,
  // else the last resort; what could not be used on the way is said once.
  void resolve(const FontFace& face, int pixelSize) {
    resolved = true;
    ttf.emplace();
    if (!ttf->started()) return;
    std::vector<std::string> candidates = face.files;
    if (!face.fallback.empty()) candidates.push_back(face.fallback);
    candidates.push_back(LastResortFontFile);
    std::string unusable;
    for (const std::string& candidate : candidates) {
      if (!readWhole(candidate, bytes)) {
        unusable += (unusable.empty() ? "" : ", ") + candidate + " (cannot be read)";
      } else if (TTF_Font* font = open(pixelSize)) {
        file = candidate;
        bySize.emplace(pixelSize, font);
        break;
      } else {
        unusable += (unusable.empty() ? "" : ", ") + candidate + " (not a font: " + TTF_GetError() + ")";
      }
    }
    if (file.empty()) {
      log::error(nameOf(face), ": no font to draw with: ", unusable);
    } else if (!unusable.empty()) {
      log::warn(nameOf(face), ": ", unusable, "; using ", file);
    }
  }

  // At SDL_ttf's 72 dots an inch a point is a pixel.
  TTF_Font* open(int pixelSize) {
    std::lock_guard guard(ttfLock);
    return TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
  }
};

FontFace::FontFace() : fonts_(std::make_unique<Fonts>()) {}

FontFace::~FontFace() = default;

TTF_Font* FontFace::font(int pixelSize) const {
  pixelSize = std::clamp(pixelSize, 1, 2048);
  if (!fonts_->resolved) fonts_->resolve(*this, pixelSize);
  if (fonts_->file.empty()) return nullptr;
  auto [it, added] = fonts_->bySize.try_emplace(pixelSize, nullptr);
  if (added) {
    it->second = fonts_->open(pixelSize);
    // A size that fails stays null, so it is reported once.
    if (!it->second) log::error(nameOf(*this), ": cannot open ", fonts_->file, " at ", pixelSize, " px: ", TTF_GetError());
  }
  return it->second;
}

const std::string& FontFace::chosenFile() const { return fonts_->file; }

}  // namespace engine
