// Costs of the object model: the per-callback overhead of a frame and the
// price of instantiating a template-sized tree.

#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

class EmptyCallbacks : public engine::Component {
protected:
  void update() override {}
  void fixedUpdate() override {}
};

class Holder : public engine::Component {
public:
  engine::Ref<engine::GameObject> target;
  float speed = 1;
  void fields(engine::FieldVisitor& v) override { v("target", target)("speed", speed); }
};

void registerBenchTypes() {
  engine::typeRegistry().component<EmptyCallbacks>("BenchEmptyCallbacks");
  engine::typeRegistry().component<Holder>("BenchHolder");
}

// 1,000 objects with 3 components each; one frame of 0.02 s runs one physics
// step, so each component gets one per-frame and one per-step callback.
void FrameOverhead(benchmark::State& state) {
  registerBenchTypes();
  engine::World world;
  for (int i = 0; i < 1000; ++i) {
    auto& object = world.createObject("object");
    for (int c = 0; c < 3; ++c) object.addComponent<EmptyCallbacks>();
  }
  world.frame(0.02);  // starts run
  for (auto _ : state) world.frame(0.02);
  // items/s of callbacks; nanoseconds per callback = 1e9 / that rate
  state.SetItemsProcessed(state.iterations() * 1000 * 3 * 2);
}
BENCHMARK(FrameOverhead);

// A 40-object tree (a root, 3 levels) whose components refer to one another.
void Instantiate40(benchmark::State& state) {
  registerBenchTypes();
  engine::World world;
  auto prototype = std::make_unique<engine::GameObject>("root");
  std::vector<engine::GameObject*> all{prototype.get()};
  for (int i = 1; i < 40; ++i) {
    auto child = std::make_unique<engine::GameObject>("part" + std::to_string(i));
    engine::GameObject* raw = child.get();
    all[(i - 1) / 3]->addChild(std::move(child));
    all.push_back(raw);
  }
  for (size_t i = 0; i < all.size(); ++i) {
    auto& holder = static_cast<Holder&>(all[i]->addComponent(*engine::typeRegistry().componentType("BenchHolder")));
    holder.target = all[(i + 1) % all.size()];
  }
  for (auto _ : state) {
    auto& copy = world.instantiate(*prototype, {1, 2, 0}, 0);
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    world.destroy(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(Instantiate40)->Unit(benchmark::kMicrosecond);

}  // namespace
