#include "engine/draw/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

constexpr int DotPieces = 12;
// Sums of frame steps must still reach round times and whole particle counts.
constexpr double TimeEpsilon = 1e-6;
// A looping cycle shorter than this would spin the emission loop.
constexpr double ShortestCycle = 1e-3;

}  // namespace

void ParticleSystem::play() {
  if (playing_) return;
  playing_ = true;
  played_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  fired_.assign(bursts.size(), false);
  random_.seed(static_cast<std::mt19937::result_type>(seed));
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::onDrawableEnable() {
  if (!playOnEnable) return;
  // Enabled again (a pooled effect reused) it starts afresh.
  clear();
  playing_ = false;
  play();
}

void ParticleSystem::lateUpdate() {
  const Time& clock = world().time();
  // The real step is clamped like the scaled one, so a long stall (the app
  // in the background) does not pour out a flood at once.
  const double dt = useRealTime ? std::min(clock.unscaledDeltaTime(), Time::MaxFrameDelta) : clock.deltaTime();
  simulate(dt);
  if (destroyWhenDone && played_ && !playing_ && particles_.empty() && !gameObject().isDestroyRequested()) {
    world().destroy(gameObject());
  }
}

void ParticleSystem::simulate(double dt) {
  followObject();
  const float step = static_cast<float>(dt);
  const Vec2 fall{0, -gravity * step};
  for (Particle& p : particles_) {
    p.age += step;
    p.velocity += fall;
    p.position += p.velocity * step;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - 1e-6f; });
  if (playing_) emitOver(dt);
  for (Particle& p : particles_) {
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    p.color = lerp(startColor, endColor, life);
    p.size = p.startSize * (1 + (endSizeMultiplier - 1) * life);
  }
}

void ParticleSystem::followObject() {
  const Placement now = transform().worldPlacement();
  // Particles keep world positions; a local system carries them along by
  // however the object moved since the last step.
  if (!worldSpace && hasLastPlacement_ && std::abs(lastPlacement_.determinant()) > 1e-12f) {
    const Placement moved = now * lastPlacement_.inverse();
    for (Particle& p : particles_) {
      p.position = moved.applyToPoint(p.position);
      p.velocity = moved.applyToVector(p.velocity);
    }
  }
  lastPlacement_ = now;
  hasLastPlacement_ = true;
}

void ParticleSystem::emitOver(double dt) {
  // Split at cycle ends, so a non-looping system emits nothing past its
  // duration and a looping one fires each cycle's bursts.
  for (;;) {
    const double cycle = std::max<double>(duration, looping ? ShortestCycle : 0.0);
    const double left = cycle - cycleTime_;
    const bool ends = dt + TimeEpsilon >= left;
    const double piece = ends ? std::max(0.0, left) : dt;
    cycleTime_ = ends ? cycle : cycleTime_ + piece;
    dt -= piece;

    rateCarry_ += std::max(0.0f, rate) * piece;
    const int due = static_cast<int>(std::floor(rateCarry_ + TimeEpsilon));
    rateCarry_ -= due;
    emit(due);
    fireBursts(cycleTime_);

    if (!ends) return;
    if (!looping) {
      playing_ = false;
      return;
    }
    cycleTime_ = 0;
    fired_.assign(bursts.size(), false);
    if (dt <= 0) {
      fireBursts(0);  // the next cycle's bursts at its very start
      return;
    }
  }
}

void ParticleSystem::fireBursts(double upTo) {
  fired_.resize(bursts.size(), false);
  for (size_t i = 0; i < bursts.size(); ++i) {
    if (fired_[i] || bursts[i].time > upTo + TimeEpsilon) continue;
    fired_[i] = true;
    emit(bursts[i].count);
  }
}

float ParticleSystem::random01() {
  // The top 24 bits: the generator's sequence is fixed by the standard, so
  // the same seed gives the same particles everywhere.
  return static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::emit(int count) {
  const Vec2 origin = transform().position().xy();
  const Vec2 up = transform().up();
  const float cone = std::clamp(spread, 0.0f, 360.0f) * DegToRad;
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle p;
    const float turn = (random01() - 0.5f) * cone;
    const float speed = randomBetween(speedMin, speedMax);
    p.velocity = rotated(up, turn) * speed;
    // Uniform over the disc, not bunched at its centre.
    const float distance = radius * std::sqrt(random01());
    const float angle = 2 * Pi * random01();
    p.position = origin + Vec2{std::cos(angle), std::sin(angle)} * distance;
    p.lifetime = randomBetween(lifetimeMin, lifetimeMax);
    p.startSize = randomBetween(sizeMin, sizeMax);
    p.size = p.startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::buildGeometry(std::vector<DrawVertex>& vertices, std::vector<int>& indices) const {
  vertices.clear();
  indices.clear();
  static const std::array<Vec2, DotPieces> rim = [] {
    std::array<Vec2, DotPieces> directions;
    for (int i = 0; i < DotPieces; ++i) {
      const float a = 2 * Pi * static_cast<float>(i) / DotPieces;
      directions[i] = {std::cos(a), std::sin(a)};
    }
    return directions;
  }();
  for (const Particle& p : particles_) {
    const int centre = static_cast<int>(vertices.size());
    const float r = p.size / 2;
    vertices.push_back({p.position, p.color, {0, 0}});
    for (const Vec2& d : rim) vertices.push_back({p.position + d * r, p.color, {0, 0}});
    for (int i = 0; i < DotPieces; ++i) {
      indices.insert(indices.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % DotPieces});
    }
  }
}

std::array<Vec2, 4> ParticleSystem::pictureCorners(const Particle& particle) const {
  Vec2 half{particle.size / 2, particle.size / 2};
  if (picture && picture->size.x > 0 && picture->size.y > 0) {
    const float longer = std::max(picture->size.x, picture->size.y);
    half = {half.x * picture->size.x / longer, half.y * picture->size.y / longer};
  }
  const Vec2 c = particle.position;
  return {c + Vec2{-half.x, -half.y}, c + Vec2{half.x, -half.y}, c + half, c + Vec2{-half.x, half.y}};
}

void ParticleSystem::draw(Canvas& canvas) {
  if (!picture) {
    TriangleDrawable::draw(canvas);
    return;
  }
  if (particles_.empty()) return;
  // One texture for the whole system, sized for its largest particle: one
  // batch, and few sizes to rasterise as particles grow or shrink.
  const auto largest = std::max_element(particles_.begin(), particles_.end(),
                                        [](const Particle& a, const Particle& b) { return a.size < b.size; });
  const auto corners = pictureCorners(*largest);
  const float height = Vec2::distance(corners[0], corners[3]) * canvas.pixelsPerUnit();
  for (const Particle& p : particles_) {
    canvas.picture(*picture, pictureCorners(p), {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}, p.color, height);
  }
}

}  // namespace engine
