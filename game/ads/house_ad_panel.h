#pragma once
// The parts of a house ad's panel (a banner strip, an interstitial, a video)
// that its network fills in and drives, and the player's presses on it, kept
// until the network's next update takes them. The buttons call "Close" and
// "Click" by name.

#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

class HouseAdPanel : public engine::Component {
public:
  engine::Ref<engine::RectTransform> frame;    // what docks (the banner's strip)
  engine::Ref<engine::UiImage> picture;        // the creative's picture
  engine::Ref<engine::UiImage> accent;         // tinted with the creative's colour
  engine::Ref<engine::Text> title, text;
  engine::Ref<engine::Text> countdown;         // the seconds left (or "Reward earned")
  engine::Ref<engine::RectTransform> progress; // a bar filled by its right anchor
  engine::Ref<engine::GameObject> closeButton; // shown once the ad may be closed
  engine::Ref<engine::GameObject> testTag;     // shown on a network in test mode

  void fields(engine::FieldVisitor& v) override;

  void Close() { closePressed_ = true; }
  void Click() { clickPressed_ = true; }

  // The press since the last take, if any, used up.
  bool takeClose() { return std::exchange(closePressed_, false); }
  bool takeClick() { return std::exchange(clickPressed_, false); }

private:
  bool closePressed_ = false;
  bool clickPressed_ = false;
};

}  // namespace game
