#include "game/ui/click_sound.h"

#include "engine/ui/ui_events.h"
#include "game/effects/sound_player.h"

namespace game {

void ClickSound::onEnable() {
  engine::UiEvents::of(world()).clicked.subscribe(this, [this](engine::GameObject&) { PlaySound(world(), sound); });
}

void ClickSound::onDisable() { engine::UiEvents::of(world()).clicked.unsubscribe(this); }

}  // namespace game
