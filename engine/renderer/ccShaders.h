#pragma once

namespace cocos2d {

// Sources of the engine's built-in programs (without the header GLProgram prepends).
extern const char* ccPositionTextureColor_noMVP_vert;
extern const char* ccPositionTextureColor_noMVP_frag;
extern const char* ccLabelNormal_frag;
extern const char* ccPositionColorLengthTexture_vert;
extern const char* ccPositionColorLengthTexture_frag;
extern const char* ccPositionColorTextureAsPointsize_vert;
extern const char* ccPositionColor_frag;

}  // namespace cocos2d
