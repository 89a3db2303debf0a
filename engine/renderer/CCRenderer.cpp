#include "renderer/CCRenderer.h"

#include <algorithm>
#include <cstddef>

#include "base/CCConsole.h"
#include "base/ccMacros.h"
#include "renderer/CCCustomCommand.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCGroupCommand.h"
#include "renderer/CCTrianglesCommand.h"
#include "renderer/ccGLStateCache.h"

namespace cocos2d {

void RenderQueue::push_back(RenderCommand* command) {
  const float z = command->getGlobalOrder();
  _commands[z < 0 ? GLOBALZ_NEG : (z > 0 ? GLOBALZ_POS : GLOBALZ_ZERO)].push_back(command);
}

ssize_t RenderQueue::size() const {
  return ssize_t(_commands[GLOBALZ_NEG].size() + _commands[GLOBALZ_ZERO].size() +
                 _commands[GLOBALZ_POS].size());
}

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
  _commandGroupStack.push_back(0);
}

Renderer::~Renderer() {
  if (_buffersVBO[0]) glDeleteBuffers(2, _buffersVBO);
}

void Renderer::initGLView() {
  if (!_buffersVBO[0]) glGenBuffers(2, _buffersVBO);
}

void Renderer::addCommand(RenderCommand* command) {
  addCommand(command, _commandGroupStack.back());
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
  _renderGroups.emplace_back();
  return int(_renderGroups.size() - 1);
}

void Renderer::render() {
  _isRendering = true;
  _drawnBatches = _drawnVertices = 0;
  for (RenderQueue& queue : _renderGroups) queue.sort();
  visitRenderQueue(_renderGroups[0]);
  flush();
  clean();
  _isRendering = false;
}

void Renderer::clean() {
  _renderGroups.resize(1);
  _renderGroups[0].clear();
  _commandGroupStack.assign(1, 0);
  _queuedTriangleCommands.clear();
  _filledVertex = _filledIndex = 0;
}

void Renderer::clear() {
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
      flush();
      static_cast<CustomCommand*>(command)->execute();
      break;
    case RenderCommand::Type::GROUP_COMMAND:
      flush();
      visitRenderQueue(_renderGroups[std::size_t(static_cast<GroupCommand*>(command)->getRenderQueueID())]);
      break;
    default:
      log("Renderer: unknown render command");
      break;
  }
}

void Renderer::queueTriangles(TrianglesCommand* command) {
  const auto& triangles = command->getTriangles();
  if (triangles.vertCount > VBO_SIZE || triangles.indexCount > INDEX_VBO_SIZE) {
    log("Renderer: %d vertices are more than one batch holds", triangles.vertCount);
    return;
  }
  if (_filledVertex + triangles.vertCount > VBO_SIZE || _filledIndex + triangles.indexCount > INDEX_VBO_SIZE)
    flush();

  // World-space vertices, so that commands with different transforms share a draw call.
  // The point transform is spelled out here (same terms, same order as Mat4::transformPoint, so the
  // same bits) to keep this hot loop free of calls; the matrix is loaded once per command.
  const float* m = command->getModelView().m;
  const float m0 = m[0], m1 = m[1], m2 = m[2], m4 = m[4], m5 = m[5], m6 = m[6];
  const float m8 = m[8], m9 = m[9], m10 = m[10], m12 = m[12], m13 = m[13], m14 = m[14];
  const V3F_C4B_T2F* in = triangles.verts;
  V3F_C4B_T2F* out = _verts.data() + _filledVertex;
  for (int i = 0; i < triangles.vertCount; ++i) {
    const float x = in[i].vertices.x, y = in[i].vertices.y, z = in[i].vertices.z;
    out[i].vertices.x = x * m0 + y * m4 + z * m8 + 1.0f * m12;
    out[i].vertices.y = x * m1 + y * m5 + z * m9 + 1.0f * m13;
    out[i].vertices.z = x * m2 + y * m6 + z * m10 + 1.0f * m14;
    out[i].colors = in[i].colors;
    out[i].texCoords = in[i].texCoords;
  }
  const auto base = GLushort(_filledVertex);
  GLushort* indexOut = _indices.data() + _filledIndex;
  for (int i = 0; i < triangles.indexCount; ++i) indexOut[i] = GLushort(triangles.indices[i] + base);

  _filledVertex += triangles.vertCount;
  _filledIndex += triangles.indexCount;
  _queuedTriangleCommands.push_back(command);
}

void Renderer::flush() {
  if (_queuedTriangleCommands.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(V3F_C4B_T2F) * std::size_t(_filledVertex)), _verts.data(),
               GL_DYNAMIC_DRAW);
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

  int startIndex = 0;
  int indexCount = 0;
  const TrianglesCommand* batchStart = nullptr;
  auto draw = [&] {
    if (indexCount == 0) return;
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT,
                   reinterpret_cast<void*>(std::size_t(startIndex) * sizeof(GLushort)));
    ++_drawnBatches;
    startIndex += indexCount;
    indexCount = 0;
  };
  for (const TrianglesCommand* command : _queuedTriangleCommands) {
    if (!batchStart || !command->canBatchWith(*batchStart)) {
      draw();
      command->useMaterial();
      batchStart = command;
    }
    indexCount += command->getIndexCount();
  }
  draw();

  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  _drawnVertices += _filledVertex;
  _queuedTriangleCommands.clear();
  _filledVertex = _filledIndex = 0;
}

}  // namespace cocos2d
