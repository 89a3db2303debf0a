/*
 * Builds shader programs from source strings and files against a live GL context. It checks what
 * the engine makes of them: bound attribute slots, built-in and user uniform lookup, failure
 * logging, per-state uniform values and the program cache. kTintVert and kTintFrag form a small
 * sprite shader. It adds u_color scaled by alpha and by u_weights[0] + u_weights[2], so uniform
 * values show directly in rendered pixels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/CCAutoreleasePool.h"
#include "base/CCDirector.h"
#include "platform/CCGL.h"
#include "platform/CCImage.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCGLProgramCache.h"
#include "renderer/CCGLProgramState.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTrianglesCommand.h"
#include "support/files/TempDir.h"
#include "support/gl/GLTestFixture.h"

namespace {

using namespace cocos2d;
using glsupport::Quad;
using glsupport::Rgba;

// A sprite shader that adds a colour, as the game's tint shader does.
constexpr const char* kTintVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_Position = CC_PMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// CC_PMatrix and CC_Texture0 are used without being declared, and the tests expect both shaders to
// compile, so the engine provides those built-ins.
constexpr const char* kTintFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform vec3 u_color;
uniform float u_weights[3];
void main()
{
    vec4 c = v_color * texture2D(CC_Texture0, v_texCoord);
    gl_FragColor = vec4(c.rgb + u_color * c.a * (u_weights[0] + u_weights[2]), c.a);
}
)";

using GLProgramTest = glsupport::RenderTest;

TEST_F(GLProgramTest, BindsTheEngineAttributesAndListsUserUniforms) {
  GLProgram* program = GLProgram::createWithByteArrays(kTintVert, kTintFrag);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->getAttribLocation("a_position"), GLProgram::VERTEX_ATTRIB_POSITION);
  EXPECT_EQ(program->getAttribLocation("a_color"), GLProgram::VERTEX_ATTRIB_COLOR);
  EXPECT_EQ(program->getAttribLocation("a_texCoord"), GLProgram::VERTEX_ATTRIB_TEX_COORD);
  EXPECT_NE(program->getBuiltinUniformLocation(GLProgram::UNIFORM_P_MATRIX), -1);
  EXPECT_NE(program->getBuiltinUniformLocation(GLProgram::UNIFORM_SAMPLER0), -1);
  EXPECT_EQ(program->getBuiltinUniformLocation(GLProgram::UNIFORM_MVP_MATRIX), -1);  // declared, unused

  // Built-in "CC_" uniforms are not user uniforms; arrays are known by their bare name.
  const auto& uniforms = program->getUserUniforms();
  // Only u_color and u_weights count; u_weights is listed once, with size 3.
  EXPECT_EQ(uniforms.size(), 2u);
  ASSERT_NE(program->getUniform("u_color"), nullptr);
  EXPECT_EQ(program->getUniform("u_color")->type, GLenum(GL_FLOAT_VEC3));
  ASSERT_NE(program->getUniform("u_weights"), nullptr);
  EXPECT_EQ(program->getUniform("u_weights")->size, 3);
  EXPECT_EQ(program->getUniform("CC_Texture0"), nullptr);
}

TEST_F(GLProgramTest, BrokenOrMissingShadersGiveNullAndALogLine) {
  const std::string missing = (std::filesystem::temp_directory_path() / "no-such-shader.vert").string();
  // Each case names the text its failure must write to stdout.
  const struct {
    const char* name;
    const char* vert;
    const char* frag;
    const char* logged;
  } cases[] = {
      {"vertex syntax error", "void main() { gl_Position = ; }", kTintFrag,
       "Failed to compile vertex shader"},
      {"fragment syntax error", kTintVert, "void main() { gl_FragColor = vec4(1) }",
       "Failed to compile fragment shader"},
      {"undeclared varying", kTintVert, "varying vec4 v_missing; void main() { gl_FragColor = v_missing; }",
       "Failed to link program"},
      {"null source", nullptr, kTintFrag, "missing shader source"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStdout();
    EXPECT_EQ(GLProgram::createWithByteArrays(c.vert, c.frag), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(c.logged), std::string::npos);
  }

  testing::internal::CaptureStdout();
  // Files that cannot be read give null and a message distinct from the compile and link failures.
  EXPECT_EQ(GLProgram::createWithFilenames(missing, missing), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("cannot read shader"), std::string::npos);
}

TEST_F(GLProgramTest, LoadsShaderFiles) {
  const auto dir = talatest::makeTempDir("GLProgramTest");
  const std::string vert = (dir / "tint.vert").string();
  const std::string frag = (dir / "tint.frag").string();
  std::ofstream(vert) << kTintVert;
  std::ofstream(frag) << kTintFrag;
  files.push_back(vert);
  files.push_back(frag);
  files.push_back(dir.string());
  GLProgram* program = GLProgram::createWithFilenames(vert, frag);
  ASSERT_NE(program, nullptr);
  EXPECT_NE(program->getUniform("u_color"), nullptr);
}

TEST_F(GLProgramTest, ProgramStateUniformsTintOnlyTheirNodes) {
  GLProgram* program = GLProgram::createWithByteArrays(kTintVert, kTintFrag);
  ASSERT_NE(program, nullptr);
  GLProgramState* tinted = GLProgramState::create(program);
  GLProgramState* plain = GLProgramState::create(program);
  ASSERT_NE(tinted, nullptr);
  EXPECT_NE(tinted, plain);
  // getOrCreateWithGLProgram returns one shared state per program, while create makes a new state
  // each call.
  EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(program),
            GLProgramState::getOrCreateWithGLProgram(program));

  tinted->setUniformVec3("u_color", Vec3(0.25f, 0.5f, 0.0f));
  tinted->setUniformFloat("u_weights", 1.0f);
  plain->setUniformVec3("u_color", Vec3(0, 0, 0));
  plain->setUniformFloat("u_weights", 1.0f);
  testing::internal::CaptureStdout();
  // A name the program lacks is logged and not stored, so the count stays at 2.
  tinted->setUniformVec3("u_missing", Vec3(1, 1, 1));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("u_missing"), std::string::npos);
  EXPECT_EQ(tinted->getUniformCount(), 2u);

  const unsigned char grey[] = {100, 100, 100, 255};
  auto* image = new Image();
  // A single opaque grey pixel: 4 bytes, 1x1, 8 bits per component.
  ASSERT_TRUE(image->initWithRawData(grey, 4, 1, 1, 8));
  auto* texture = new Texture2D();
  ASSERT_TRUE(texture->initWithImage(image));
  image->release();

  // The left half is drawn with plain and the right half with tinted, using the same texture.
  Quad left(0, 0, 32, 64), right(32, 0, 64, 64);
  TrianglesCommand a, b;
  a.init(0, texture->getName(), plain, BlendFunc::DISABLE, left.triangles(), Mat4::IDENTITY);
  b.init(0, texture->getName(), tinted, BlendFunc::DISABLE, right.triangles(), Mat4::IDENTITY);
  auto* renderer = Director::getInstance()->getRenderer();
  renderer->addCommand(&a);
  renderer->addCommand(&b);
  renderFrame();
  EXPECT_EQ(renderer->getDrawnBatches(), 2);  // states with uniforms are never batched
  auto pixels = readFramebuffer();
  EXPECT_TRUE(glsupport::near(pixels.at(10, 10), Rgba{100, 100, 100, 255}, 1)) << pixels.at(10, 10);
  // The grey pixel is 100. Red rises by 0.25 × 255 ≈ 64 to 164 and green by 0.5 × 255 ≈ 128 to
  // 228, so alpha 1 times u_weights[0] + u_weights[2] must come to 1.
  EXPECT_TRUE(glsupport::near(pixels.at(50, 10), Rgba{164, 228, 100, 255}, 1)) << pixels.at(50, 10);

  // Values are uploaded on every draw: a later change shows in the next frame.
  tinted->setUniformVec3("u_color", Vec3(0, 0, 0.5f));
  renderer->addCommand(&a);
  renderer->addCommand(&b);
  renderFrame();
  pixels = readFramebuffer();
  // Blue now gains 0.5 × 255 ≈ 128 to reach 228, and red and green fall back to 100.
  EXPECT_TRUE(glsupport::near(pixels.at(50, 10), Rgba{100, 100, 228, 255}, 1)) << pixels.at(50, 10);
  texture->release();
}

TEST_F(GLProgramTest, CacheHoldsTheBuiltInSpriteProgram) {
  auto* cache = GLProgramCache::getInstance();
  // The built-in sprite program is found by its name constant; an unknown name gives null.
  GLProgram* sprite = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(cache->getGLProgram("no such program"), nullptr);
  GLProgram* tint = GLProgram::createWithByteArrays(kTintVert, kTintFrag);
  cache->addGLProgram(tint, "tint");
  EXPECT_EQ(cache->getGLProgram("tint"), tint);
  EXPECT_EQ(tint->getReferenceCount(), 2u);  // the pool's and the cache's
}

}  // namespace
