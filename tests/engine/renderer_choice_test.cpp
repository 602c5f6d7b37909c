#include "engine/draw/renderer_choice.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(RendererChoice, TellsProcessorOpenGlsFromGpus) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  for (const Case& c : {
           Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
           Case{"softpipe", true},
           Case{"Mesa DRI swrast", true},
           Case{"Software Rasterizer", true},
           Case{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
           Case{"GDI Generic", true},
           Case{"Apple Software Renderer", true},
           Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
           Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
           Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0-17-amd64)", false},
           Case{"Apple M1", false},
           Case{"", false},
       }) {
    EXPECT_EQ(engine::softwareGl(c.glRenderer), c.software) << c.glRenderer;
  }
}

TEST(RendererChoice, ForcedByItsVariable) {
  EXPECT_EQ(engine::forcedRenderer(nullptr), std::nullopt);
  EXPECT_EQ(engine::forcedRenderer(""), std::nullopt);
  EXPECT_EQ(engine::forcedRenderer("software"), engine::RendererKind::Software);
  EXPECT_EQ(engine::forcedRenderer("Accelerated"), engine::RendererKind::Accelerated);
  try {
    engine::forcedRenderer("gpu");
    FAIL() << "an unknown renderer was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("RAGDUEL_RENDERER=gpu"), std::string::npos) << e.what();
  }
}

}  // namespace
