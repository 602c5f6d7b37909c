/*
 * Fills the shared type registry with the engine's loaders, data assets and components, handing
 * physics and interface types to their own functions.
 */
#include "engine/register_types.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/music_player.h"
#include "engine/core/type_registry.h"
#include "engine/draw/camera.h"
#include "engine/draw/font_face.h"
#include "engine/draw/line.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/picture.h"
#include "engine/draw/sprite.h"
#include "engine/draw/texture_scroller.h"
#include "engine/draw/trail.h"
#include "engine/physics/register_physics_types.h"
#include "engine/ui/register_ui_types.h"

namespace engine {

void registerEngineTypes() {
  TypeRegistry& types = typeRegistry();
  // The loader is chosen by file extension, so a new format needs its own line here with a
  // function that reads it.
  types.fileKind(".svg", &loadSvgPicture);
  types.fileKind(".png", &loadPngPicture);
  types.fileKind(".wav", &loadWavClip);
  types.fileKind(".ogg", &loadOggClip);
  registerPhysicsTypes();
  types.dataAsset<MixerGroup>("MixerGroup");
  types.dataAsset<AudioMixer>("AudioMixer");
  types.component<AudioSource>("AudioSource").op("Play", &AudioSource::Play).op("Stop", &AudioSource::Stop);
  // The registered name is StopMusic, though the method is stopMusic. These strings are separate
  // from the C++ identifiers, so renaming a class or method leaves its registered name as it was.
  types.component<MusicPlayer>("MusicPlayer").op("StopMusic", &MusicPlayer::stopMusic);
  types.dataAsset<AnimationClip>("AnimationClip");
  types.dataAsset<AnimatorController>("AnimatorController");
  types.component<Animator>("Animator");
  types.dataAsset<FontFace>("FontFace");
  types.component<Camera>("Camera");
  types.component<Sprite>("Sprite");
  types.component<Line>("Line");
  types.component<Trail>("Trail");
  types.component<ParticleSystem>("ParticleSystem");
  types.component<TextureScroller>("TextureScroller");
  registerUiTypes();
}

}  // namespace engine
