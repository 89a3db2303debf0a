/*
 * Maintains a map that keeps insertion order. The entries live in a vector of owned DictElement,
 * and an unordered_map points at the same elements by key. Every stored object carries one retain
 * from the dictionary, released on removal, on replacement or on destruction. A file is read
 * through FileUtils into a ValueMap and converted recursively: maps become dictionaries, vectors
 * become arrays, and every other value becomes a __String of its asString.
 */
#include "deprecated/CCDictionary.h"

#include <algorithm>

#include "base/CCValue.h"
#include "platform/CCFileUtils.h"

namespace cocos2d {

namespace {

// Declared ahead because dictionaryOf and arrayOf call each other for nested containers.
__Array* arrayOf(const ValueVector& vector);

// Owned (count 1) dictionary of a value map, recursively.
__Dictionary* dictionaryOf(const ValueMap& map) {
  auto* dictionary = new __Dictionary();
  for (const auto& [key, value] : map) {
    Ref* object;
    switch (value.getType()) {
      case Value::Type::MAP:
        object = dictionaryOf(value.asValueMap());
        break;
      case Value::Type::VECTOR:
        object = arrayOf(value.asValueVector());
        break;
      default:
        object = new __String(value.asString());
        break;
    }
    dictionary->setObject(object, key);
    // setObject took its own retain, so dropping the reference from new leaves the dictionary as
    // the only owner.
    object->release();
  }
  return dictionary;
}

__Array* arrayOf(const ValueVector& vector) {
  auto* array = new __Array();
  for (const Value& value : vector) {
    Ref* object;
    switch (value.getType()) {
      case Value::Type::MAP:
        object = dictionaryOf(value.asValueMap());
        break;
      case Value::Type::VECTOR:
        object = arrayOf(value.asValueVector());
        break;
      default:
        object = new __String(value.asString());
        break;
    }
    array->addObject(object);
    object->release();
  }
  return array;
}

}  // namespace

__Dictionary::~__Dictionary() {
  removeAllObjects();
}

__Dictionary* __Dictionary::create() {
  auto* dictionary = new __Dictionary();
  dictionary->autorelease();
  return dictionary;
}

__Dictionary* __Dictionary::createWithContentsOfFile(const char* filename) {
  __Dictionary* dictionary = createWithContentsOfFileThreadSafe(filename);
  // The thread-safe variant returns the count of 1 from new; autorelease hands that count to the
  // pool.
  dictionary->autorelease();
  return dictionary;
}

__Dictionary* __Dictionary::createWithContentsOfFileThreadSafe(const char* filename) {
  return dictionaryOf(FileUtils::getInstance()->getValueMapFromFile(filename != nullptr ? filename : ""));
}

__Array* __Dictionary::allKeys() const {
  __Array* keys = __Array::createWithCapacity(static_cast<ssize_t>(_elements.size()));
  for (const auto& element : _elements) {
    auto* key = new __String(element->getKey());
    keys->addObject(key);
    key->release();
  }
  return keys;
}

Ref* __Dictionary::objectForKey(const std::string& key) const {
  auto found = _index.find(key);
  return found != _index.end() ? found->second->getObject() : nullptr;
}

const __String* __Dictionary::valueForKey(const std::string& key) const {
  if (const auto* string = dynamic_cast<const __String*>(objectForKey(key))) return string;
  return __String::create("");
}

void __Dictionary::setObject(Ref* object, const std::string& key) {
  if (object == nullptr) return;
  object->retain();  // first, in case it is the object being replaced
  removeObjectForKey(key);
  // Removing before appending is what moves a re-set key to the end: keys a, b, then a set again,
  // give the order b, a.
  _elements.push_back(std::make_unique<DictElement>(key, object));
  _index.emplace(key, _elements.back().get());
}

void __Dictionary::removeObjectForKey(const std::string& key) {
  auto found = _index.find(key);
  if (found == _index.end()) return;
  DictElement* element = found->second;
  _index.erase(found);
  // A linear search of the vector, so removal grows with the entry count even though the key
  // lookup is a hash probe.
  auto position = std::find_if(_elements.begin(), _elements.end(),
                               [element](const auto& entry) { return entry.get() == element; });
  // Read before the erase, because erasing destroys the element that holds the pointer.
  Ref* object = element->getObject();
  _elements.erase(position);
  object->release();
}

void __Dictionary::removeAllObjects() {
  // Swapped out first, so releases run against an already empty dictionary.
  std::vector<std::unique_ptr<DictElement>> elements;
  elements.swap(_elements);
  _index.clear();
  for (const auto& element : elements) element->getObject()->release();
}

}  // namespace cocos2d
