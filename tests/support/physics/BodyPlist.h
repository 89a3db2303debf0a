#pragma once

// Property-list text of body outline files ("bodies" -> body -> "fixtures"), in pixels.

#include <initializer_list>
#include <string>

namespace plistsupport {

struct Pixel {
  float x, y;
};

std::string real(float value);
// A point string "{x,y}".
std::string point(float x, float y);
std::string polygonXml(std::initializer_list<Pixel> points);

// A fixture with friction 0.25, restitution 0.5, no sensor, the filter given (category 1 and every mask
// bit by default) and the given geometry keys.
std::string fixtureXml(const std::string& type, float density, const std::string& geometry,
                       const std::string& filter = "<key>filter_categoryBits</key><integer>1</integer>"
                                                   "<key>filter_maskBits</key><integer>65535</integer>");
std::string polygonFixture(float density, std::initializer_list<std::initializer_list<Pixel>> polygons);
std::string circleFixture(float density, Pixel centre, float radius);
// One entry of "bodies".
std::string bodyXml(const std::string& name, std::initializer_list<std::string> fixtures);
// The whole file.
std::string plistXml(std::initializer_list<std::string> bodies);

}  // namespace plistsupport
