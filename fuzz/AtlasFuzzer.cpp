// Reads any bytes as a sprite-frame atlas (formats 0 to 3) against a 64 x 64 texture, and draws nothing:
// frames, offsets, sizes and aliases as the file says. The texture needs a GL context: an offscreen one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "2d/CCSpriteFrameCache.h"
#include "FuzzEngine.h"
#include "platform/CCGLSurface.h"
#include "renderer/CCTexture2D.h"

namespace {
cocos2d::Texture2D* texture = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "0", 0);
  fuzzengine::useScratchFolder();
  cocos2d::GLSurface::Config config;
  config.width = 64;
  config.height = 64;
  config.visible = false;
  static std::unique_ptr<cocos2d::GLSurface> surface = cocos2d::GLSurface::create(config);
  if (!surface) {
    std::fprintf(stderr, "AtlasFuzzer: no OpenGL ES context\n");
    std::exit(1);
  }
  surface->makeCurrent();
  texture = new cocos2d::Texture2D();
  if (!texture->initWithData(nullptr, 0, cocos2d::Texture2D::PixelFormat::RGBA8888, 64, 64,
                             cocos2d::Size(64, 64))) {
    std::fprintf(stderr, "AtlasFuzzer: no texture\n");
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzengine::write("atlas.plist", data, size);
  cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile("atlas.plist", texture);
  cache->getSpriteFrameByName("a.png");
  cocos2d::SpriteFrameCache::destroyInstance();
  fuzzengine::endInput();
  return 0;
}
