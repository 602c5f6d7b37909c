/*
 * Hands the panel's parts to a field visitor by name; the press flags are left out.
 */
#include "game/ads/house_ad_panel.h"

namespace game {

void HouseAdPanel::fields(engine::FieldVisitor& v) {
  v("frame", frame)("picture", picture)("accent", accent)("title", title)("text", text)("countdown", countdown)(
      "progress", progress)("closeButton", closeButton)("testTag", testTag);
}

}  // namespace game
