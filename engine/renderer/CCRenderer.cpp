/*
 * Collects render commands into numbered queues during a frame; render sorts them and walks queue
 * 0, descending into a nested queue at each group command. Triangle commands are transformed to
 * world space on the CPU and appended to one shared vertex and index array. A command that can
 * batch with the last batch's first command extends that batch. flush uploads both arrays and
 * issues one indexed draw per batch. Custom and group commands flush first, so earlier triangles
 * draw before them. After each frame, clean drops every queue but 0 and resets the group stack, so
 * IDs from createRenderQueue last one frame.
 */
#include "renderer/CCRenderer.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "base/CCConsole.h"
#include "base/ccMacros.h"
#include "math/MathUtil.h"
#include "renderer/CCCustomCommand.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCGroupCommand.h"
#include "renderer/CCTrianglesCommand.h"
#include "renderer/ccGLStateCache.h"

namespace cocos2d {

ssize_t RenderQueue::size() const {
  return ssize_t(_commands[GLOBALZ_NEG].size() + _commands[GLOBALZ_ZERO].size() +
                 _commands[GLOBALZ_POS].size());
}

// Only the negative and positive sub-queues are sorted; every command in the zero sub-queue has z
// 0, so its insertion order already stands. stable_sort keeps queue order among equal z values.
void RenderQueue::sort() {
  auto byGlobalZ = [](const RenderCommand* a, const RenderCommand* b) {
    return a->getGlobalOrder() < b->getGlobalOrder();
  };
  std::stable_sort(_commands[GLOBALZ_NEG].begin(), _commands[GLOBALZ_NEG].end(), byGlobalZ);
  std::stable_sort(_commands[GLOBALZ_POS].begin(), _commands[GLOBALZ_POS].end(), byGlobalZ);
}

void RenderQueue::clear() {
  for (auto& group : _commands) group.clear();
}

Renderer::Renderer() : _renderGroups(1), _verts(VBO_SIZE), _indices(INDEX_VBO_SIZE) {
  // Queue 0 sits at the bottom of the group stack, and popGroup never removes it.
  _commandGroupStack.push_back(0);
}

Renderer::~Renderer() {
  if (_buffersVBO[0]) glDeleteBuffers(2, _buffersVBO);
}

void Renderer::initGLView() {
  // The buffers are generated once, when a GL context exists; the destructor deletes them only if
  // this ran.
  if (!_buffersVBO[0]) glGenBuffers(2, _buffersVBO);
}

void Renderer::addCommand(RenderCommand* command, int renderQueueID) {
  CCASSERT(!_isRendering, "Cannot add command while rendering");
  CCASSERT(renderQueueID >= 0 && std::size_t(renderQueueID) < _renderGroups.size(), "Invalid render queue");
  CCASSERT(command->getType() != RenderCommand::Type::UNKNOWN_COMMAND, "Invalid command");
  _renderGroups[std::size_t(renderQueueID)].push_back(command);
}

void Renderer::pushGroup(int renderQueueID) {
  CCASSERT(!_isRendering, "Cannot change render queue while rendering");
  _commandGroupStack.push_back(renderQueueID);
}

void Renderer::popGroup() {
  CCASSERT(!_isRendering, "Cannot change render queue while rendering");
  if (_commandGroupStack.size() > 1) _commandGroupStack.pop_back();
}

int Renderer::createRenderQueue() {
  // Each call appends a queue; with only queue 0 left after clean, the first call in a frame
  // returns 1 and the next returns 2.
  _renderGroups.emplace_back();
  return int(_renderGroups.size() - 1);
}

void Renderer::render() {
  _isRendering = true;
  _drawnBatches = _drawnVertices = 0;
  // Every queue is sorted before any is visited, because visitRenderQueue does not sort and nested
  // queues are reached only through group commands.
  for (RenderQueue& queue : _renderGroups) queue.sort();
  visitRenderQueue(_renderGroups[0]);
  // Triangles queued after the last custom or group command are still pending in the batch arrays;
  // this flush draws them.
  flush();
  clean();
  _isRendering = false;
}

void Renderer::clean() {
  // Queues created this frame are dropped, so a GroupCommand must call init again each frame to
  // get a valid ID.
  _renderGroups.resize(1);
  _renderGroups[0].clear();
  _commandGroupStack.assign(1, 0);
  _batches.clear();
  _filledVertex = _filledIndex = 0;
}

void Renderer::clear() {
  // Depth writes must be on for glClear to clear the depth buffer; they are switched off again
  // afterwards.
  glDepthMask(GL_TRUE);
  glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDepthMask(GL_FALSE);
}

void Renderer::visitRenderQueue(const RenderQueue& queue) {
  for (int group = 0; group < RenderQueue::QUEUE_COUNT; ++group)
    for (RenderCommand* command : queue.getSubQueue(RenderQueue::QUEUE_GROUP(group)))
      processRenderCommand(command);
}

void Renderer::processRenderCommand(RenderCommand* command) {
  switch (command->getType()) {
    case RenderCommand::Type::TRIANGLES_COMMAND:
      queueTriangles(static_cast<TrianglesCommand*>(command));
      break;
    case RenderCommand::Type::CUSTOM_COMMAND:
      // Pending triangles are drawn before the custom command runs, so the draw order follows the
      // queue order.
      flush();
      static_cast<CustomCommand*>(command)->execute();
      break;
    case RenderCommand::Type::GROUP_COMMAND:
      flush();
      // The nested queue is visited in place, so its commands draw where the group command sits.
      // Its triangles can still batch with one another and with triangles that follow the group.
      visitRenderQueue(_renderGroups[std::size_t(static_cast<GroupCommand*>(command)->getRenderQueueID())]);
      break;
    default:
      log("Renderer: unknown render command");
      break;
  }
}

void Renderer::queueTriangles(TrianglesCommand* command) {
  const TrianglesCommand::Triangles& triangles = command->getTriangles();
  // Locals throughout: the stores below would otherwise make the compiler reload every field.
  const int vertCount = triangles.vertCount;
  const int indexCount = triangles.indexCount;
  // A single command larger than a whole buffer cannot fit even after a flush, so it is logged and
  // skipped, not drawn.
  if (vertCount > VBO_SIZE || indexCount > INDEX_VBO_SIZE) {
    log("Renderer: %d vertices are more than one batch holds", vertCount);
    return;
  }
  // Flushing when this command would overflow either array keeps each command's vertices and
  // indices in one upload. For example, if VBO_SIZE were 100 with 90 vertices filled, a 16-vertex
  // command would flush first and land at 0.
  if (_filledVertex + vertCount > VBO_SIZE || _filledIndex + indexCount > INDEX_VBO_SIZE) flush();

  // World-space vertices, so that commands with different transforms share a draw call. Each lane
  // of x * column0 + y * column1 + z * column2 + column3 is the scalar x * m0 + y * m4 + z * m8 + m12
  // of Mat4::transformPoint (same terms, same order, so the same bits); the fourth lane carries the
  // vertex colour's bytes through unchanged.
  using MathUtil::Column;
  const float* m = command->getModelView().m;
  const Column c0 = MathUtil::loadColumn(m), c1 = MathUtil::loadColumn(m + 4);
  const Column c2 = MathUtil::loadColumn(m + 8), c3 = MathUtil::loadColumn(m + 12);
  static_assert(offsetof(V3F_C4B_T2F, colors) == 3 * sizeof(float) && sizeof(Color4B) == sizeof(float));
  const V3F_C4B_T2F* __restrict in = triangles.verts;
  V3F_C4B_T2F* __restrict out = _verts.data() + _filledVertex;
  for (int i = 0; i < vertCount; ++i) {
    const Vec3& v = in[i].vertices;
    Column world = v.x * c0 + v.y * c1 + v.z * c2 + c3;
    // The colour's four bytes travel as the fourth float, so one store writes x, y, z and the
    // colour; the static_assert above guarantees the colour sits right after the three floats and
    // is float-sized.
    world[3] = std::bit_cast<float>(in[i].colors);
    MathUtil::storeColumn(&out[i].vertices.x, world);
    out[i].texCoords = in[i].texCoords;
  }
  // Indices are rebased onto where this command's vertices landed. For example, with 40 vertices
  // already filled, a quad's index 2 becomes 42.
  const auto base = GLushort(_filledVertex);
  const unsigned short* __restrict indexIn = triangles.indices;
  GLushort* __restrict indexOut = _indices.data() + _filledIndex;
  constexpr int kQuadIndices = 6;  // a sprite's two triangles: a fixed count unrolls with no checks
  if (indexCount == kQuadIndices) {
    for (int i = 0; i < kQuadIndices; ++i) indexOut[i] = GLushort(indexIn[i] + base);
  } else {
    for (int i = 0; i < indexCount; ++i) indexOut[i] = GLushort(indexIn[i] + base);
  }

  _filledVertex += vertCount;
  _filledIndex += indexCount;
  // Each batch is represented by its first command. A command that cannot batch with that command
  // starts a new batch; otherwise its indices extend the current one.
  if (_batches.empty() || !command->canBatchWith(*_batches.back().material)) _batches.push_back({command, 0});
  _batches.back().indexCount += indexCount;
}

void Renderer::flush() {
  if (_batches.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
  // The buffer's store is respecified on each flush, with only the vertices filled since the last
  // flush.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(V3F_C4B_T2F) * std::size_t(_filledVertex)), _verts.data(),
               GL_DYNAMIC_DRAW);
  // The pointers match the interleaved layout written by queueTriangles: three position floats,
  // four colour bytes normalised to 0..1, then two texture coordinates.
  GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
  constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, vertices)));
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, colors)));
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, texCoords)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sizeof(GLushort) * std::size_t(_filledIndex)),
               _indices.data(), GL_DYNAMIC_DRAW);

  // Counted in indices and turned into a byte offset into the bound index buffer for each draw.
  std::size_t startIndex = 0;
  for (const Batch& batch : _batches) {
    batch.material->useMaterial();
    // A command with no indices can open a batch of zero; that batch draws nothing and does not
    // advance startIndex.
    if (batch.indexCount == 0) continue;
    glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_SHORT,
                   reinterpret_cast<void*>(startIndex * sizeof(GLushort)));
    ++_drawnBatches;
    startIndex += std::size_t(batch.indexCount);
  }

  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  // These statistics accumulate across all of a frame's flushes, and render zeroes them at the
  // start of each frame.
  _drawnVertices += _filledVertex;
  _batches.clear();
  _filledVertex = _filledIndex = 0;
}

}  // namespace cocos2d
