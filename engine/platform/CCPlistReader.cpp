/*
 * Turns an XML property list into a ValueMap by walking the tinyxml2 element tree recursively.
 * readPlistValueMap finds the top dictionary, readDict pairs each <key> with the element after it,
 * and readValue converts one element, recursing through readDict and readArray for containers.
 * Each reader returns a Read result. A single MALFORMED anywhere unwinds to the top, so the whole
 * document yields an empty map rather than a partial one.
 */
#include "platform/CCPlistReader.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/CCConsole.h"

namespace cocos2d {

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// VALUE stores the result, DROPPED skips the entry without an error, and MALFORMED aborts every
// enclosing reader.
enum class Read { VALUE, DROPPED, MALFORMED };

// The element's text: every text and CDATA child joined, entities decoded. Nested elements make
// the scalar malformed.
bool scalarText(const XMLElement& element, std::string& text) {
  for (const XMLNode* child = element.FirstChild(); child != nullptr; child = child->NextSibling()) {
    // Comments are neither elements nor text, so they are skipped.
    if (child->ToElement() != nullptr) return false;
    if (const auto* piece = child->ToText()) text += piece->Value();
  }
  return true;
}

// atoi's reading, saturated to int instead of wrapping.
int readInteger(const std::string& text) {
  // strtoll skips leading spaces and stops at the first non-digit, so "12px" reads 12, "" reads 0,
  // and "3000000000" saturates to INT_MAX.
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

Read readValue(const XMLElement& element, Value& out);

Read readDict(const XMLElement& element, ValueMap& map) {
  for (const XMLElement* key = element.FirstChildElement(); key != nullptr;) {
    std::string name;
    // Children must alternate between a <key> and a value. A value where a key is expected, or a
    // key holding nested markup, is malformed. A repeated key keeps the later value.
    if (std::strcmp(key->Name(), "key") != 0 || !scalarText(*key, name)) return Read::MALFORMED;
    const XMLElement* item = key->NextSiblingElement();
    if (item == nullptr) return Read::MALFORMED;
    Value value;
    switch (readValue(*item, value)) {
      case Read::VALUE:
        map[name] = std::move(value);
        break;
      case Read::DROPPED:
        break;
      case Read::MALFORMED:
        return Read::MALFORMED;
    }
    key = item->NextSiblingElement();
  }
  return Read::VALUE;
}

Read readArray(const XMLElement& element, Value& out) {
  ValueVector vector;
  for (const XMLElement* item = element.FirstChildElement(); item != nullptr;
       item = item->NextSiblingElement()) {
    Value value;
    switch (readValue(*item, value)) {
      case Read::VALUE:
        vector.push_back(std::move(value));
        break;
      // Dropped items leave no gap: <string/><date/><integer/> gives an array of two.
      case Read::DROPPED:
        break;
      case Read::MALFORMED:
        return Read::MALFORMED;
    }
  }
  out = Value(std::move(vector));
  return Read::VALUE;
}

Read readValue(const XMLElement& element, Value& out) {
  const std::string_view name = element.Name();
  if (name == "dict") {
    ValueMap map;
    if (readDict(element, map) == Read::MALFORMED) return Read::MALFORMED;
    out = Value(std::move(map));
    return Read::VALUE;
  }
  if (name == "array") return readArray(element, out);
  if (name == "true" || name == "false") {
    // Only child elements make <true/> or <false/> malformed; text inside them is ignored.
    if (element.FirstChildElement() != nullptr) return Read::MALFORMED;
    out = Value(name == "true");
    return Read::VALUE;
  }
  std::string text;
  if (!scalarText(element, text)) return Read::MALFORMED;
  if (name == "string") {
    out = Value(std::move(text));
  } else if (name == "integer") {
    out = Value(readInteger(text));
  } else if (name == "real") {
    // atof yields 0.0 for text it cannot read.
    out = Value(std::atof(text.c_str()));
  } else if (name == "date" || name == "data") {
    return Read::DROPPED;
  } else {
    // Any unknown tag is malformed, including a <key> found where a value belongs.
    return Read::MALFORMED;
  }
  return Read::VALUE;
}

}  // namespace

ValueMap readPlistValueMap(const char* bytes, size_t size, const std::string& source) {
  // Binary plists begin with these six bytes and are refused before any XML parsing.
  if (size >= 6 && std::memcmp(bytes, "bplist", 6) == 0) {
    log("plist %s: binary property lists are not read", source.c_str());
    return {};
  }
  tinyxml2::XMLDocument document;
  if (document.Parse(bytes, size) != tinyxml2::XML_SUCCESS) {
    log("plist %s: not well-formed XML (%s)", source.c_str(), document.ErrorStr());
    return {};
  }
  const XMLElement* top = document.RootElement();
  // Both a <plist> wrapper and a bare <dict> root are accepted.
  if (top != nullptr && std::strcmp(top->Name(), "plist") == 0) top = top->FirstChildElement();
  if (top == nullptr || std::strcmp(top->Name(), "dict") != 0) {
    log("plist %s: the top value is not a dictionary", source.c_str());
    return {};
  }
  ValueMap root;
  if (readDict(*top, root) == Read::MALFORMED) {
    log("plist %s: malformed dictionary or value", source.c_str());
    return {};
  }
  return root;
}

}  // namespace cocos2d
