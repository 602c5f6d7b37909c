#include "app/commands.h"

namespace ragduel {

// Game types join here as the game grows; content may only name what is listed.
void registerTypes() {}

}  // namespace ragduel
