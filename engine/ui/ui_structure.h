#pragma once
// What the interface of a world is made of, kept from frame to frame: every
// element under the live canvases (an object with a RectTransform whose
// ancestors up to its canvas have one too), depth-first in child order, with
// the components a frame asks about found once. It is found again only when
// the canvases or the world's structure change, so a frame pays no type
// look-ups; whether an object is active and a component enabled is still for
// each frame to ask.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Blocker;
class Graphic;
class LayoutGroup;
class RectTransform;
class ScrollRect;
class Selectable;
class UiCanvas;

// The kinds of component a frame asks an element about, one bit each.
template <class T>
inline constexpr std::uint8_t uiRole = 0;
template <>
inline constexpr std::uint8_t uiRole<LayoutGroup> = 1 << 0;
template <>
inline constexpr std::uint8_t uiRole<Selectable> = 1 << 1;
template <>
inline constexpr std::uint8_t uiRole<Blocker> = 1 << 2;
template <>
inline constexpr std::uint8_t uiRole<ScrollRect> = 1 << 3;
template <>
inline constexpr std::uint8_t uiRole<Graphic> = 1 << 4;

// A component of an element that is of one or more of those kinds.
struct UiPart {
  Component* component = nullptr;
  std::uint8_t roles = 0;

  // The component as a T while it is enabled, else null.
  template <class T>
  T* enabledAs() const {
    return (roles & uiRole<T>) && component->enabled() ? static_cast<T*>(component) : nullptr;
  }
};

// The first enabled T among `parts` (in component order), or null.
template <class T>
T* firstEnabled(std::span<const UiPart> parts) {
  for (const UiPart& part : parts) {
    if (T* t = part.enabledAs<T>()) return t;
  }
  return nullptr;
}

struct UiElement {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  std::uint32_t end = 0;  // one past its last descendant: its children start right after it
  std::uint32_t firstPart = 0, partCount = 0;
};

class UiStructure {
public:
  struct CanvasElements {
    UiCanvas* canvas = nullptr;
    std::uint32_t begin = 0, end = 0;  // its elements, its top ones first among them
  };

  // Finds the elements of `canvases` (in drawing order) again unless they and
  // `structureVersion` (the world's) are those of the last look.
  void refresh(std::span<UiCanvas* const> canvases, std::uint64_t structureVersion);

  const std::vector<CanvasElements>& canvases() const { return canvases_; }
  const std::vector<UiElement>& elements() const { return elements_; }
  std::span<const UiPart> parts(const UiElement& element) const {
    return {parts_.data() + element.firstPart, element.partCount};
  }

private:
  void add(GameObject& object);

  std::uint64_t version_ = ~std::uint64_t{0};  // none looked at yet
  std::vector<CanvasElements> canvases_;
  std::vector<UiElement> elements_;
  std::vector<UiPart> parts_;
};

}  // namespace engine
