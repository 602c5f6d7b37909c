#pragma once
// The music of a screen: when its object shows (the main menu, the fight),
// the scene's music player cross-fades to this screen's loop; the loop
// already playing goes on undisturbed. A screen shown as its scene loads
// waits for the scene's start, so the player may come later in the scene.

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "game/effects/sound.h"

namespace game {

class ScreenMusic : public engine::Component {
public:
  engine::AssetRef<Sound> music;
  float fadeSeconds = 1;

  void fields(engine::FieldVisitor& v) override { v("music", music)("fadeSeconds", fadeSeconds); }

protected:
  void onEnable() override;
  void start() override;

private:
  void play();
  bool started_ = false;
};

}  // namespace game
