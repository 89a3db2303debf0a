/*
 * Builds property-list text by plain string joining, from the inside out: points form polygon
 * arrays, geometry goes into fixture dicts, fixtures into one body entry, and body entries into
 * the whole file. Text arguments are inserted as given. Numbers go through std::to_string.
 */
#include "support/physics/BodyPlist.h"

namespace plistsupport {

// std::to_string prints six decimals, so 0.25f becomes "<real>0.250000</real>".
std::string real(float value) { return "<real>" + std::to_string(value) + "</real>"; }

std::string point(float x, float y) {
  // For example, point(3, 4.5f) gives "<string>{3.000000,4.500000}</string>".
  return "<string>{" + std::to_string(x) + "," + std::to_string(y) + "}</string>";
}

std::string polygonXml(std::initializer_list<Pixel> points) {
  std::string xml = "<array>";
  for (const Pixel& p : points) {
    xml += point(p.x, p.y);
  }
  return xml + "</array>";
}

std::string fixtureXml(const std::string& type, float density, const std::string& geometry,
                       const std::string& filter) {
  // Keys come in the order density, friction, restitution, isSensor, the caller's filter text,
  // fixture_type, then the geometry keys.
  return "<dict><key>density</key>" + real(density) + "<key>friction</key>" + real(0.25f) +
         "<key>restitution</key>" + real(0.5f) + "<key>isSensor</key><false/>" + filter +
         "<key>fixture_type</key><string>" + type + "</string>" + geometry + "</dict>";
}

std::string polygonFixture(float density, std::initializer_list<std::initializer_list<Pixel>> polygons) {
  std::string geometry = "<key>polygons</key><array>";
  for (auto polygon : polygons) {
    geometry += polygonXml(polygon);
  }
  // One outer "polygons" array holds one inner array per polygon; an empty list gives an empty
  // outer array.
  return fixtureXml("POLYGON", density, geometry + "</array>");
}

std::string circleFixture(float density, Pixel centre, float radius) {
  return fixtureXml("CIRCLE", density,
                    "<key>circle</key><dict><key>position</key>" + point(centre.x, centre.y) + "<key>radius</key>" +
                        real(radius) + "</dict>");
}

std::string bodyXml(const std::string& name, std::initializer_list<std::string> fixtures) {
  // Every body gets the anchor point {0,0}.
  std::string xml = "<key>" + name + "</key><dict><key>anchorpoint</key>" + point(0, 0) + "<key>fixtures</key><array>";
  for (const std::string& f : fixtures) {
    xml += f;
  }
  return xml + "</array></dict>";
}

std::string plistXml(std::initializer_list<std::string> bodies) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>bodies</key><dict>";
  for (const std::string& b : bodies) {
    xml += b;
  }
  // The bodies dict closes before the metadata dict, which always declares format 1.
  return xml + "</dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict></dict></plist>";
}

}  // namespace plistsupport
