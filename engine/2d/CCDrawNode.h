#pragma once

#include <vector>

#include "2d/CCNode.h"
#include "base/ccTypes.h"
#include "renderer/CCCustomCommand.h"

namespace cocos2d {

// Primitives buffered until clear(): filled shapes as triangles, points, and lines of the node's line
// width (in framebuffer pixels). Drawn in node space in three batches (triangles, points, lines) with
// premultiplied blending; the node's own colour and opacity do not apply.
class DrawNode : public Node {
 public:
  static constexpr int DEFAULT_LINE_WIDTH = 2;

  static DrawNode* create(int defaultLineWidth = DEFAULT_LINE_WIDTH);

  // ---- points
  void drawPoint(const Vec2& point, float pointSize, const Color4F& color);
  void drawPoints(const Vec2* position, unsigned int numberOfPoints, const Color4F& color);
  void drawPoints(const Vec2* position, unsigned int numberOfPoints, float pointSize, const Color4F& color);

  // ---- lines
  void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color);
  void drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color);
  void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  float scaleX, float scaleY, const Color4F& color);
  void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  const Color4F& color);
  void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments,
                      const Color4F& color);
  void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
                       unsigned int segments, const Color4F& color);

  // ---- filled shapes (geometry in points)
  void drawDot(const Vec2& pos, float radius, const Color4F& color);
  // A line `2 x radius` thick with round ends.
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  // A convex polygon, and a border reaching `borderWidth` to each side of its edges when that is > 0.
  void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                   const Color4F& borderColor);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
  void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                       float scaleY, const Color4F& color);
  void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
  void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);

  void clear();

  const BlendFunc& getBlendFunc() const { return _blendFunc; }
  void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  void setLineWidth(int lineWidth) { _lineWidth = lineWidth; }
  float getLineWidth() const { return float(_lineWidth); }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 protected:
  explicit DrawNode(int lineWidth = DEFAULT_LINE_WIDTH);

 private:
  void addTriangle(const V2F_C4B_T2F& a, const V2F_C4B_T2F& b, const V2F_C4B_T2F& c);
  void addLine(const Vec2& from, const Vec2& to, const Color4B& color);
  void drawBuffer(const std::vector<V2F_C4B_T2F>& buffer, GLenum mode, const char* programName);

  std::vector<V2F_C4B_T2F> _triangles;
  std::vector<V2F_C4B_T2F> _points;  // the point size travels in texCoords.u
  std::vector<V2F_C4B_T2F> _lines;
  CustomCommand _trianglesCommand;
  CustomCommand _pointsCommand;
  CustomCommand _linesCommand;
  Mat4 _transform;
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  int _lineWidth;
};

}  // namespace cocos2d
