#pragma once
// A small particle system: sparks, dust and confetti. Particles are emitted
// at a rate and in timed bursts while playing, fly on under gravity, and
// change colour and size over their life.

#include <array>
#include <random>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/draw/picture.h"
#include "engine/draw/triangle_drawable.h"

namespace engine {

struct ParticleBurst {
  float time = 0;  // seconds after play starts (in each cycle when looping)
  int count = 0;

  void fields(FieldVisitor& v) { v("time", time)("count", count); }
};

struct Particle {
  Vec2 position;  // world
  Vec2 velocity;  // world units per second
  float size = 0;       // diameter now, world units
  float startSize = 0;  // diameter when emitted
  Color color;          // now
  float age = 0;        // seconds
  float lifetime = 0;   // seconds
};

class ParticleSystem : public TriangleDrawable {
public:
  float duration = 1;  // seconds of emission per play (per cycle when looping)
  bool looping = false;
  bool playOnEnable = true;
  // Lifetimes, motion and emission run on real time, so slow motion and
  // pauses do not stretch them.
  bool useRealTime = true;
  float lifetimeMin = 0.5f, lifetimeMax = 1;
  float speedMin = 1, speedMax = 2;
  float sizeMin = 0.1f, sizeMax = 0.2f;
  Color startColor;
  Color endColor;
  float endSizeMultiplier = 1;  // size at the end of life, relative to the start
  float gravity = 0;            // world units per second squared, downward in the world
  float rate = 10;              // particles per second while playing
  std::vector<ParticleBurst> bursts;
  float spread = 360;  // degrees of the emission cone around the object's up direction
  float radius = 0;    // particles start anywhere within this circle round the object
  // False: particles move, turn and scale with the object.
  bool worldSpace = true;
  int maxParticles = 200;
  // A system that has stopped (its duration played, or stop()) destroys its
  // object once its last particle dies; effect templates remove themselves so.
  bool destroyWhenDone = false;
  int seed = 0;  // each play starts a generator from this seed
  AssetRef<Picture> picture;  // none: round flat-coloured dots

  void fields(FieldVisitor& v) override {
    Drawable::fields(v);
    v("duration", duration)("looping", looping)("playOnEnable", playOnEnable)("useRealTime", useRealTime)(
        "lifetimeMin", lifetimeMin)("lifetimeMax", lifetimeMax)("speedMin", speedMin)("speedMax", speedMax)(
        "sizeMin", sizeMin)("sizeMax", sizeMax)("startColor", startColor)("endColor", endColor)(
        "endSizeMultiplier", endSizeMultiplier)("gravity", gravity)("rate", rate)("bursts", bursts)(
        "spread", spread)("radius", radius)("worldSpace", worldSpace)("maxParticles", maxParticles)(
        "destroyWhenDone", destroyWhenDone)("seed", seed)("picture", picture);
  }

  // Starts emitting from the beginning of the duration; nothing when already playing.
  void play();
  // No new particles; the live ones live out their lives.
  void stop();
  // Removes the live particles.
  void clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Oldest first.
  const std::vector<Particle>& particles() const { return particles_; }

  // Replaces the contents with the particles as round dots in world space,
  // 12 triangles each, oldest first (what is drawn without a picture).
  void buildGeometry(std::vector<DrawVertex>& vertices, std::vector<int>& indices) const override;
  // Where the picture of one particle is drawn: bottom-left, bottom-right,
  // top-right, top-left; its longer side is the particle's size.
  std::array<Vec2, 4> pictureCorners(const Particle& particle) const;

  void draw(Canvas& canvas) override;

protected:
  void onDrawableEnable() override;
  void lateUpdate() override;

private:
  void simulate(double dt);
  void followObject();
  void emitOver(double dt);
  void fireBursts(double upTo);
  void emit(int count);
  float random01();
  float randomBetween(float low, float high) { return low + (high - low) * random01(); }

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool played_ = false;    // played at least once, so "done" can mean something
  double cycleTime_ = 0;   // seconds into the current cycle
  double rateCarry_ = 0;   // fractional particles owed by the rate
  std::vector<bool> fired_;  // bursts fired in this cycle
  std::mt19937 random_;
  Placement lastPlacement_;
  bool hasLastPlacement_ = false;
};

}  // namespace engine
