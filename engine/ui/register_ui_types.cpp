/*
 * Binds the interface component classes to the names that content refers to them by, and attaches
 * the operations that can be called by name on buttons and toggles. A class can be renamed freely
 * here, but changing a string breaks content that uses it.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/blocker.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"

namespace engine {

void registerUiTypes() {
  TypeRegistry& types = typeRegistry();
  types.component<RectTransform>("RectTransform");
  types.component<UiCanvas>("UiCanvas");
  // The registered name differs from the class name.
  types.component<UiImage>("Image");
  types.component<Text>("Text");
  types.component<Button>("Button").op("Click", &Button::Click);
  types.component<Toggle>("Toggle").op("Click", &Toggle::Click).op("SetIsOn", &Toggle::setIsOn);
  types.component<ToggleGroup>("ToggleGroup");
  // Only the concrete groups are listed: LayoutGroup is abstract and LinearLayoutGroup has a
  // protected constructor.
  types.component<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  types.component<VerticalLayoutGroup>("VerticalLayoutGroup");
  types.component<GridLayoutGroup>("GridLayoutGroup");
  types.component<ScrollRect>("ScrollRect");
  types.component<Blocker>("Blocker");
}

}  // namespace engine
