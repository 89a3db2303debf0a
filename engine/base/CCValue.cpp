/*
 * Implements Value, a tagged union whose strings, vectors and maps live on the heap behind a
 * pointer it owns, while scalars sit inline. Construction sets the tag and the storage together.
 * copyFrom deep-copies the heap kinds. takeFrom steals the pointer and leaves the source tagged
 * NONE. reset frees whatever the tag says is owned, and every assignment passes through it before
 * refilling, so the tag always names the live member. The as* readers convert across types without
 * throwing, falling back to zero, false, an empty text or a shared empty container.
 */
#include "base/CCValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/ccAtof.h"

namespace cocos2d {

// Shared empty containers that asValueVector and asValueMap hand out for values of another type;
// callers only ever get a const reference to them.
const ValueVector ValueVectorNull;
const ValueMap ValueMapNull;
const Value Value::Null{};

namespace {

// A float-to-int cast that stays defined for NaN and values out of range.
int toInt(double v) {
  if (std::isnan(v)) return 0;
  // Values out of range clamp, so 3e9 gives INT_MAX and -3e9 gives INT_MIN; values in range
  // truncate toward zero, so -2.7 gives -2.
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

std::string fixed(double v, int decimals) {
  char buffer[512];
  // The decimal count comes from the argument: fixed(0.1f, 7) gives "0.1000000". Even the largest
  // double written in fixed notation with 16 decimals needs only a few hundred characters, which
  // fits the buffer.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

}  // namespace

Value::Value(int v) : _type(Type::INTEGER), _int(v) {}
Value::Value(float v) : _type(Type::FLOAT), _float(v) {}
Value::Value(double v) : _type(Type::DOUBLE), _double(v) {}
Value::Value(bool v) : _type(Type::BOOLEAN), _bool(v) {}
// A null pointer makes an empty string instead of being handed to std::string.
Value::Value(const char* v) : Value(std::string(v != nullptr ? v : "")) {}
Value::Value(std::string v) : _type(Type::STRING), _string(new std::string(std::move(v))) {}
Value::Value(ValueVector v) : _type(Type::VECTOR), _vector(new ValueVector(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::MAP), _map(new ValueMap(std::move(v))) {}

// copyFrom fills storage without freeing any, which is right here because a newly built object
// owns nothing yet.
Value::Value(const Value& other) {
  copyFrom(other);
}

// Once takeFrom has run, the source is tagged NONE, so its destructor frees nothing that this
// value now owns.
Value::Value(Value&& other) noexcept {
  takeFrom(other);
}

Value::~Value() {
  reset();
}

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // Copying before touching *this means a failed allocation leaves this value as it was; only
    // the move then frees the old storage.
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    reset();
    takeFrom(other);
  }
  return *this;
}

// Only the heap kinds need freeing. Tagging NONE afterwards keeps a second reset, or the
// destructor, from deleting the same pointer again.
void Value::reset() {
  switch (_type) {
    case Type::STRING:
      delete _string;
      break;
    case Type::VECTOR:
      delete _vector;
      break;
    case Type::MAP:
      delete _map;
      break;
    default:
      break;
  }
  _type = Type::NONE;
}

void Value::copyFrom(const Value& other) {
  switch (other._type) {
    case Type::STRING:
      _string = new std::string(*other._string);
      break;
    case Type::VECTOR:
      _vector = new ValueVector(*other._vector);
      break;
    case Type::MAP:
      _map = new ValueMap(*other._map);
      break;
    default:
      // NONE also lands here; its bytes are copied but never read.
      std::memcpy(&_double, &other._double, sizeof _double);
      break;
  }
  _type = other._type;
}

void Value::takeFrom(Value& other) {
  // Heap values move as a bare pointer without reallocating. The caller must already have reset
  // this value, as both the move constructor and move assignment do. The source keeps the pointer
  // bits, but because it is tagged NONE it never frees them.
  static_assert(sizeof _double >= sizeof(void*));
  std::memcpy(&_double, &other._double, sizeof _double);
  _type = other._type;
  other._type = Type::NONE;
}

bool Value::operator==(const Value& other) const {
  // The type must match exactly, so Value(1) and Value(1.0f) are unequal; as with IEEE floats, a
  // NaN never equals itself.
  if (_type != other._type) return false;
  switch (_type) {
    case Type::NONE:
      return true;
    case Type::INTEGER:
      return _int == other._int;
    case Type::FLOAT:
      return _float == other._float;
    case Type::DOUBLE:
      return _double == other._double;
    case Type::BOOLEAN:
      return _bool == other._bool;
    case Type::STRING:
      return *_string == *other._string;
    case Type::VECTOR:
      return *_vector == *other._vector;
    case Type::MAP:
      return *_map == *other._map;
  }
  return false;
}

int Value::asInt() const {
  switch (_type) {
    case Type::INTEGER:
      return _int;
    case Type::FLOAT:
      return toInt(_float);
    case Type::DOUBLE:
      return toInt(_double);
    case Type::BOOLEAN:
      return _bool ? 1 : 0;
    case Type::STRING:
      // atoi reads a leading integer and stops there: "12abc" gives 12 and "abc" gives 0.
      return std::atoi(_string->c_str());
    default:
      return 0;
  }
}

float Value::asFloat() const {
  switch (_type) {
    case Type::INTEGER:
      return static_cast<float>(_int);
    case Type::FLOAT:
      return _float;
    case Type::DOUBLE:
      return static_cast<float>(_double);
    case Type::BOOLEAN:
      return _bool ? 1.0f : 0.0f;
    case Type::STRING:
      // Goes through utils::atof, so digits past the seventh decimal are dropped before the text
      // is converted.
      return static_cast<float>(utils::atof(_string->c_str()));
    default:
      return 0.0f;
  }
}

double Value::asDouble() const {
  switch (_type) {
    case Type::INTEGER:
      return _int;
    case Type::FLOAT:
      return _float;
    case Type::DOUBLE:
      return _double;
    case Type::BOOLEAN:
      return _bool ? 1.0 : 0.0;
    case Type::STRING:
      return utils::atof(_string->c_str());
    default:
      return 0.0;
  }
}

bool Value::asBool() const {
  switch (_type) {
    case Type::INTEGER:
      return _int != 0;
    case Type::FLOAT:
      return _float != 0.0f;
    case Type::DOUBLE:
      return _double != 0.0;
    case Type::BOOLEAN:
      return _bool;
    case Type::STRING:
      // Any text other than exactly "0" or "false" counts as true, including "" and "FALSE".
      return *_string != "0" && *_string != "false";
    default:
      return false;
  }
}

std::string Value::asString() const {
  switch (_type) {
    case Type::INTEGER:
      return std::to_string(_int);
    case Type::FLOAT:
      // 0.5f becomes "0.5000000"; a double gets 16 decimals instead.
      return fixed(_float, 7);
    case Type::DOUBLE:
      return fixed(_double, 16);
    case Type::BOOLEAN:
      return _bool ? "true" : "false";
    case Type::STRING:
      return *_string;
    default:
      return "";
  }
}

const ValueVector& Value::asValueVector() const {
  // For a VECTOR, the reference points into this value's own storage and stays valid only while
  // the value keeps that content; for any other type it is the shared empty vector.
  return _type == Type::VECTOR ? *_vector : ValueVectorNull;
}

const ValueMap& Value::asValueMap() const {
  return _type == Type::MAP ? *_map : ValueMapNull;
}

}  // namespace cocos2d
