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
// process-wide state: the count of users of TTF_Init, locked.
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
    for (auto& [size, font] : bySize) {
      if (font) TTF_CloseFont(font);
    }
  }

  // The first readable file of the face, else its fallback, else the last
  // resort; what was missing on the way is said once.
  void resolve(const FontFace& face) {
    resolved = true;
    std::vector<std::string> candidates = face.files;
    if (!face.fallback.empty()) candidates.push_back(face.fallback);
    candidates.push_back(LastResortFontFile);
    std::string missing;
    for (const std::string& candidate : candidates) {
      if (readWhole(candidate, bytes)) {
        file = candidate;
        break;
      }
      missing += (missing.empty() ? "" : ", ") + candidate;
    }
    if (file.empty()) {
      log::error(nameOf(face), ": cannot read any of its files (", missing, ")");
    } else if (!missing.empty()) {
      log::warn(nameOf(face), ": cannot read ", missing, "; using ", file);
    }
  }

  TTF_Font* open(const FontFace& face, int pixelSize) {
    if (!ttf) ttf.emplace();
    if (!ttf->started()) return nullptr;
    // At SDL_ttf's 72 dots an inch a point is a pixel.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
    if (!font) log::error(nameOf(face), ": cannot open ", file, " at ", pixelSize, " px: ", TTF_GetError());
    return font;
  }
};

FontFace::FontFace() : fonts_(std::make_unique<Fonts>()) {}

FontFace::~FontFace() = default;

TTF_Font* FontFace::font(int pixelSize) const {
  if (!fonts_->resolved) fonts_->resolve(*this);
  if (fonts_->file.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 2048);
  auto [it, added] = fonts_->bySize.try_emplace(pixelSize, nullptr);
  // A size that failed to open stays null, so its error is logged once.
  if (added) it->second = fonts_->open(*this, pixelSize);
  return it->second;
}

const std::string& FontFace::chosenFile() const { return fonts_->file; }

}  // namespace engine
