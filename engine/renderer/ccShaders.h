#pragma once

namespace cocos2d {

// Sources of the engine's built-in programs (without the header GLProgram prepends).
extern const char* ccPositionTextureColor_noMVP_vert;
extern const char* ccPositionTextureColor_noMVP_frag;

}  // namespace cocos2d
