#pragma once

#include <sys/types.h>

#include <vector>

#include "base/ccTypes.h"
#include "platform/CCGL.h"
#include "renderer/CCRenderCommand.h"

namespace cocos2d {

class TrianglesCommand;

// The commands of one render queue, in the three global-z groups drawn in order: below 0 (by z), 0
// (queue order), above 0 (by z).
class RenderQueue {
 public:
  enum QUEUE_GROUP { GLOBALZ_NEG, GLOBALZ_ZERO, GLOBALZ_POS, QUEUE_COUNT };

  void push_back(RenderCommand* command) {
    const float z = command->getGlobalOrder();
    _commands[z < 0 ? GLOBALZ_NEG : (z > 0 ? GLOBALZ_POS : GLOBALZ_ZERO)].push_back(command);
  }
  ssize_t size() const;
  // Stable sort of the negative and positive groups by global z.
  void sort();
  void clear();
  const std::vector<RenderCommand*>& getSubQueue(QUEUE_GROUP group) const { return _commands[group]; }

 private:
  std::vector<RenderCommand*> _commands[QUEUE_COUNT];
};

// Collects the frame's render commands during visit and executes them in render(). Triangle commands
// are batched: their vertices go through one vertex buffer, transformed to world space on the CPU.
class Renderer {
 public:
  static constexpr int VBO_SIZE = 65536;
  static constexpr int INDEX_VBO_SIZE = VBO_SIZE * 6 / 4;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Creates the GL buffers; needs a current GL context.
  void initGLView();

  // Adds to the queue of the current group (the main queue when no group is pushed).
  void addCommand(RenderCommand* command) { addCommand(command, _commandGroupStack.back()); }
  void addCommand(RenderCommand* command, int renderQueueID);
  void pushGroup(int renderQueueID);
  void popGroup();
  // A new, empty render queue for this frame.
  int createRenderQueue();

  // Draws every queued command, then empties the queues.
  void render();
  // Empties the queues without drawing.
  void clean();
  // Clears colour, depth and stencil of the bound framebuffer with the clear colour.
  void clear();

  void setClearColor(const Color4F& clearColor) { _clearColor = clearColor; }
  const Color4F& getClearColor() const { return _clearColor; }
  // Statistics of the last render().
  ssize_t getDrawnBatches() const { return _drawnBatches; }
  ssize_t getDrawnVertices() const { return _drawnVertices; }

 private:
  void visitRenderQueue(const RenderQueue& queue);
  void processRenderCommand(RenderCommand* command);
  void queueTriangles(TrianglesCommand* command);
  void flush();

  // Consecutive queued commands drawn with one call: the first one's material, the indices of all.
  struct Batch {
    const TrianglesCommand* material;
    int indexCount;
  };

  std::vector<RenderQueue> _renderGroups;
  std::vector<int> _commandGroupStack;
  std::vector<Batch> _batches;
  std::vector<V3F_C4B_T2F> _verts;
  std::vector<GLushort> _indices;
  int _filledVertex = 0;
  int _filledIndex = 0;
  GLuint _buffersVBO[2] = {0, 0};
  Color4F _clearColor = Color4F::BLACK;
  ssize_t _drawnBatches = 0;
  ssize_t _drawnVertices = 0;
  bool _isRendering = false;
};

}  // namespace cocos2d
