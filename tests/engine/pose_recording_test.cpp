// The ring of recorded poses: it keeps the last seconds it is asked for,
// frames of different sizes side by side, finds the frame drawn at a time,
// and once warm records without growing (so without allocating).

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/draw/pose_recording.h"
#include "engine/draw/sprite.h"
#include "engine/register_types.h"

namespace {

TEST(PoseRecording, KeepsTheLastSecondsAndStopsGrowingOnceWarm) {
  engine::registerEngineTypes();
  engine::World world;
  std::vector<engine::Drawable*> drawn;
  for (int i = 0; i < 40; ++i) drawn.push_back(&world.createObject("s").addComponent<engine::Sprite>());
  engine::PoseRecording recording(2.5);
  constexpr double Frame = 1.0 / 60;
  // Every sprite stands at x = the frame's time; odd frames draw fewer of them.
  auto recordFrame = [&](int n) {
    const double time = n * Frame;
    for (engine::Drawable* d : drawn) d->transform().setLocalPosition({static_cast<float>(time), 0, 0});
    const std::size_t count = n % 2 ? 25 : drawn.size();
    recording.record(time, std::span(drawn).first(count));
  };
  int n = 0;
  for (; n < 60 * 4; ++n) recordFrame(n);
  const std::size_t warm = recording.bytesHeld();
  for (; n < 60 * 14; ++n) {
    recordFrame(n);
    ASSERT_EQ(recording.bytesHeld(), warm) << "frame " << n;
  }
  EXPECT_GE(recording.newestTime() - recording.oldestTime(), 2.5 - Frame);
  for (double ago : {0.0, 1.0, 2.4}) {
    const int wanted = n - 1 - static_cast<int>(ago * 60 + 0.5);
    const auto frame = recording.frameAt(wanted * Frame + Frame / 2);  // between two frames: the earlier
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->time, wanted * Frame);
    EXPECT_EQ(frame->poses.size(), wanted % 2 ? 25u : 40u);
    for (const engine::RecordedPose& p : frame->poses) EXPECT_FLOAT_EQ(p.pose.placement.tx, static_cast<float>(wanted * Frame));
  }
}

}  // namespace
