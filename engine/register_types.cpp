#include "engine/register_types.h"

#include "engine/core/type_registry.h"
#include "engine/draw/camera.h"
#include "engine/draw/picture.h"
#include "engine/draw/sprite.h"

namespace engine {

void registerEngineTypes() {
  TypeRegistry& types = typeRegistry();
  types.fileKind(".svg", &loadSvgPicture);
  types.fileKind(".png", &loadPngPicture);
  types.component<Camera>("Camera");
  types.component<Sprite>("Sprite");
}

}  // namespace engine
