/*
 * Collects 2D shapes as vertices, each a position, byte colour and texture coordinate, in three
 * buffers: triangles, points and lines. Outlines become line pairs through drawPoly; filled shapes
 * become triangles through drawPolygon or addTriangle. draw() queues one custom command per
 * non-empty buffer, and when the renderer runs it, drawBuffer applies a named shader program and
 * blend function and draws from the vector's memory. Buffers only grow until clear(), and the
 * commands read them by reference at render time.
 */
#include "2d/CCDrawNode.h"

#include <cmath>
#include <cstddef>
#include <new>

#include "renderer/CCGLProgram.h"
#include "renderer/CCGLProgramState.h"
#include "renderer/CCRenderer.h"
#include "renderer/ccGLStateCache.h"

namespace cocos2d {
namespace {

constexpr float kPi = 3.14159265358979323846f;

V2F_C4B_T2F vertex(const Vec2& position, const Color4B& color, const Vec2& texCoord = Vec2::ZERO) {
  return {position, color, Tex2F(texCoord.x, texCoord.y)};
}

// The unit normal of an edge; zero for an edge of no length.
Vec2 normalOf(const Vec2& from, const Vec2& to) {
  // e.g. the edge (0,0) to (3,4) has a perpendicular of length 5, scaled to length 1; coincident
  // points give zero instead of dividing by 0.
  Vec2 n = (to - from).getPerp();
  const float length = n.length();
  return length > 0 ? n * (1.0f / length) : Vec2::ZERO;
}

}  // namespace

DrawNode* DrawNode::create(int defaultLineWidth) {
  auto* node = new (std::nothrow) DrawNode(defaultLineWidth);
  if (!node) return nullptr;
  node->autorelease();
  return node;
}

DrawNode::DrawNode(int lineWidth) : _lineWidth(lineWidth) {}

void DrawNode::clear() {
  _triangles.clear();
  _points.clear();
  _lines.clear();
}

void DrawNode::addTriangle(const V2F_C4B_T2F& a, const V2F_C4B_T2F& b, const V2F_C4B_T2F& c) {
  // Only this appends triangles, so the buffer always holds a multiple of three vertices.
  _triangles.insert(_triangles.end(), {a, b, c});
}

void DrawNode::addLine(const Vec2& from, const Vec2& to, const Color4B& color) {
  _lines.push_back(vertex(from, color));
  _lines.push_back(vertex(to, color));
}

// ---- points

void DrawNode::drawPoint(const Vec2& point, float pointSize, const Color4F& color) {
  // The point size travels in texture coordinate x; the points buffer is drawn with its own
  // program.
  _points.push_back(vertex(point, Color4B(color), Vec2(pointSize, 0)));
}

void DrawNode::drawPoints(const Vec2* position, unsigned int numberOfPoints, const Color4F& color) {
  drawPoints(position, numberOfPoints, 1.0f, color);
}

void DrawNode::drawPoints(const Vec2* position, unsigned int numberOfPoints, float pointSize, const Color4F& color) {
  for (unsigned int i = 0; i < numberOfPoints; ++i) drawPoint(position[i], pointSize, color);
}

// ---- lines

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  addLine(origin, destination, Color4B(color));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  drawRect(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), color);
}

void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color) {
  const Vec2 corners[4] = {p1, p2, p3, p4};
  drawPoly(corners, 4, true, color);
}

void DrawNode::drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color) {
  // Fewer than two points draw nothing; n points give n - 1 lines plus a closing one, e.g. 4
  // lines, 8 vertices, for a rectangle.
  if (numberOfPoints < 2) return;
  const Color4B c(color);
  for (unsigned int i = 0; i + 1 < numberOfPoints; ++i) addLine(poli[i], poli[i + 1], c);
  if (closePolygon) addLine(poli[numberOfPoints - 1], poli[0], c);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color) {
  // segments + 1 rim points: the last repeats the first angle, so the closing line has zero length
  // unless the centre is appended; 4 segments with the centre give 6 lines, two on one spoke.
  if (segments == 0) return;
  const float step = 2.0f * kPi / float(segments);
  std::vector<Vec2> vertices;
  vertices.reserve(segments + 2);
  for (unsigned int i = 0; i <= segments; ++i) {
    const float rads = float(i) * step + angle;
    vertices.emplace_back(radius * std::cos(rads) * scaleX + center.x, radius * std::sin(rads) * scaleY + center.y);
  }
  if (drawLineToCenter) vertices.push_back(center);
  drawPoly(vertices.data(), unsigned(vertices.size()), true, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                          const Color4F& color) {
  drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

void DrawNode::drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments,
                              const Color4F& color) {
  // Samples t = i / segments for i below segments, then appends the exact destination: 2 segments
  // give origin, 0.25 origin + 0.5 control + 0.25 destination, and destination, an open path of 2
  // lines.
  if (segments == 0) return;
  std::vector<Vec2> vertices;
  vertices.reserve(segments + 1);
  for (unsigned int i = 0; i < segments; ++i) {
    const float t = float(i) / float(segments);
    const float u = 1 - t;
    vertices.push_back(origin * (u * u) + control * (2 * u * t) + destination * (t * t));
  }
  vertices.push_back(destination);
  drawPoly(vertices.data(), unsigned(vertices.size()), false, color);
}

void DrawNode::drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
                               unsigned int segments, const Color4F& color) {
  if (segments == 0) return;
  std::vector<Vec2> vertices;
  vertices.reserve(segments + 1);
  for (unsigned int i = 0; i < segments; ++i) {
    // The weights (1-t)^3, 3(1-t)^2 t, 3(1-t)t^2 and t^3 sum to 1, so t = 0 gives origin exactly.
    const float t = float(i) / float(segments);
    const float u = 1 - t;
    vertices.push_back(origin * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) +
                       destination * (t * t * t));
  }
  vertices.push_back(destination);
  drawPoly(vertices.data(), unsigned(vertices.size()), false, color);
}

// ---- filled shapes

// A square whose texture coordinates run from -1 to 1: the shader keeps the inscribed disc.
void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
  const Color4B c(color);
  // a and d are opposite corners; the two triangles split the square along that diagonal.
  const V2F_C4B_T2F a = vertex(pos + Vec2(-radius, -radius), c, Vec2(-1, -1));
  const V2F_C4B_T2F b = vertex(pos + Vec2(-radius, radius), c, Vec2(-1, 1));
  const V2F_C4B_T2F d = vertex(pos + Vec2(radius, radius), c, Vec2(1, 1));
  const V2F_C4B_T2F e = vertex(pos + Vec2(radius, -radius), c, Vec2(1, -1));
  addTriangle(a, b, d);
  addTriangle(a, d, e);
}

// A rectangle along the segment plus a half-disc cap at each end, cut by the shader from texture
// coordinates that reach length 1 at the outline.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  const Color4B c(color);
  // from == to gives a zero normal, so every vertex collapses onto that point and nothing visible
  // is drawn.
  const Vec2 n = normalOf(from, to);
  // t is perpendicular to n, so ±t runs along the segment: v0, v1 and v6, v7 lie a radius beyond
  // the ends, forming the caps.
  const Vec2 t = n.getPerp();
  const Vec2 nw = n * radius;
  const Vec2 tw = t * radius;
  const Vec2 v0 = to - (nw + tw), v1 = to + (nw - tw), v2 = to - nw, v3 = to + nw;
  const Vec2 v4 = from - nw, v5 = from + nw, v6 = from - (nw - tw), v7 = from + (nw + tw);
  // Six triangles, 18 vertices: two per end cap and two for the body.
  addTriangle(vertex(v0, c, -(n + t)), vertex(v1, c, n - t), vertex(v2, c, -n));
  addTriangle(vertex(v3, c, n), vertex(v1, c, n - t), vertex(v2, c, -n));
  addTriangle(vertex(v3, c, n), vertex(v4, c, -n), vertex(v2, c, -n));
  addTriangle(vertex(v3, c, n), vertex(v4, c, -n), vertex(v5, c, n));
  addTriangle(vertex(v6, c, t - n), vertex(v4, c, -n), vertex(v5, c, n));
  addTriangle(vertex(v6, c, t - n), vertex(v7, c, t + n), vertex(v5, c, n));
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
  // Fewer than three vertices or a null array draw neither fill nor border.
  if (count < 3 || !verts) return;
  const Color4B fill(fillColor);
  // Transparent fill is skipped while the border is still drawn; the fan from verts[0] gives count
  // - 2 triangles, e.g. 3 for a pentagon, and covers the shape when every vertex is visible from
  // verts[0].
  if (fill.a > 0)
    for (int i = 1; i + 1 < count; ++i)
      addTriangle(vertex(verts[0], fill), vertex(verts[i], fill), vertex(verts[i + 1], fill));
  if (borderWidth <= 0) return;

  // Each corner moves along its mitre, so neighbouring edges' quads meet.
  std::vector<Vec2> mitre(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Vec2& previous = verts[(i - 1 + count) % count];
    const Vec2& current = verts[i];
    const Vec2& next = verts[(i + 1) % count];
    const Vec2 n1 = normalOf(previous, current);
    const Vec2 n2 = normalOf(current, next);
    // e.g. a square corner: n1 · n2 = 0, so the mitre is n1 + n2, length √2, putting the offset
    // corner borderWidth from both edges; a straight run gives n. Near a hairpin the denominator
    // nears 0, and n2 is used instead of an unbounded mitre.
    const float denominator = n1.dot(n2) + 1.0f;
    mitre[std::size_t(i)] = denominator > 1e-3f ? (n1 + n2) * (1.0f / denominator) : n2;
  }
  const Color4B border(borderColor);
  for (int i = 0; i < count; ++i) {
    const int j = (i + 1) % count;
    // The band spans borderWidth on each side of the outline, 2 × borderWidth in all.
    const Vec2 inner0 = verts[i] - mitre[std::size_t(i)] * borderWidth;
    const Vec2 outer0 = verts[i] + mitre[std::size_t(i)] * borderWidth;
    const Vec2 inner1 = verts[j] - mitre[std::size_t(j)] * borderWidth;
    const Vec2 outer1 = verts[j] + mitre[std::size_t(j)] * borderWidth;
    // Two triangles make each edge's quad from the four offset corners.
    addTriangle(vertex(inner0, border), vertex(inner1, border), vertex(outer1, border));
    addTriangle(vertex(inner0, border), vertex(outer0, border), vertex(outer1, border));
  }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  drawSolidPoly(corners, 4, color);
}

void DrawNode::drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color) {
  drawPolygon(poli, int(numberOfPoints), color, 0.0f, Color4F());
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                               float scaleY, const Color4F& color) {
  // Under 3 segments there is no area. No repeated closing point is needed, since drawPolygon
  // wraps round on its own.
  if (segments < 3) return;
  const float step = 2.0f * kPi / float(segments);
  std::vector<Vec2> vertices;
  vertices.reserve(segments);
  for (unsigned int i = 0; i < segments; ++i) {
    const float rads = float(i) * step + angle;
    vertices.emplace_back(radius * std::cos(rads) * scaleX + center.x, radius * std::sin(rads) * scaleY + center.y);
  }
  drawSolidPoly(vertices.data(), segments, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
  drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
  const Color4B c(color);
  addTriangle(vertex(p1, c), vertex(p2, c), vertex(p3, c));
}

// ---- drawing

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
  if (!renderer) return;
  // Kept for drawBuffer, which runs later when the renderer executes the commands.
  _transform = transform;
  auto queue = [&](CustomCommand& command, const std::vector<V2F_C4B_T2F>& buffer, GLenum mode,
                   const char* programName) {
    if (buffer.empty()) return;
    command.init(_globalZOrder);
    // The callback holds this and the buffer by reference, so the node must still exist when the
    // renderer runs it.
    command.func = [this, &buffer, mode, programName] { drawBuffer(buffer, mode, programName); };
    renderer->addCommand(&command);
  };
  // Each buffer has its own member command, reused every frame, so at most one is queued per
  // buffer per draw.
  queue(_trianglesCommand, _triangles, GL_TRIANGLES, GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR);
  queue(_pointsCommand, _points, GL_POINTS, GLProgram::SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE);
  queue(_linesCommand, _lines, GL_LINES, GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR);
}

void DrawNode::drawBuffer(const std::vector<V2F_C4B_T2F>& buffer, GLenum mode, const char* programName) {
  GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(programName);
  if (!state || buffer.empty()) return;
  state->apply(_transform);
  GL::blendFunc(_blendFunc.src, _blendFunc.dst);
  // Line width is GL state, set only for the line buffer.
  if (mode == GL_LINES) glLineWidth(GLfloat(_lineWidth));
  // With no array buffer bound, the attribute pointers below are addresses in the vector's memory
  // rather than offsets.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
  constexpr GLsizei stride = sizeof(V2F_C4B_T2F);
  const auto* base = reinterpret_cast<const unsigned char*>(buffer.data());
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(V2F_C4B_T2F, vertices));
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        base + offsetof(V2F_C4B_T2F, colors));
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(V2F_C4B_T2F, texCoords));
  glDrawArrays(mode, 0, GLsizei(buffer.size()));
}

}  // namespace cocos2d
