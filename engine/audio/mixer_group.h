#pragma once
// A group of a mixer: what a source plays into. Its volume is the exposed
// parameter it names (attenuation in decibels, set per world through
// Audio::setFloat), times its parent's.
//
//   {"MixerGroup": {"name": "Music", "parent": "audio/master.json", "volumeParameter": "MusicVolume"}}

#include <string>

#include "engine/assets/asset.h"

namespace engine {

class MixerGroup : public DataAsset {
public:
  std::string name;
  AssetRef<MixerGroup> parent;  // null: the top of the mixer
  std::string volumeParameter;  // empty: the group has no volume of its own

  void fields(FieldVisitor& v) override { v("name", name)("parent", parent)("volumeParameter", volumeParameter); }
};

}  // namespace engine
