#pragma once
// While active, takes every press on the screen, wherever its element is,
// from everything drawn below it (under a dialog, during a transition).

#include "engine/ui/pointer_target.h"

namespace engine {

class Blocker : public PointerTarget {};

}  // namespace engine
