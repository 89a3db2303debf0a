#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

extern const ValueVector ValueVectorNull;
extern const ValueMap ValueMapNull;

// A tagged value as property lists produce it: a scalar, a text, a vector or a map.
class Value {
 public:
  enum class Type { NONE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP };

  static const Value Null;

  Value() = default;
  explicit Value(int v);
  explicit Value(float v);
  explicit Value(double v);
  explicit Value(bool v);
  explicit Value(const char* v);
  explicit Value(std::string v);
  explicit Value(ValueVector v);
  explicit Value(ValueMap v);
  Value(const Value& other);
  Value(Value&& other) noexcept;
  ~Value();
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  Type getType() const { return _type; }
  bool isNull() const { return _type == Type::NONE; }

  // Conversions between scalars and texts as the engine does them: numbers from texts with
  // atoi / the 7-decimal atof, texts from doubles with 16 decimals and from floats with 7.
  // Vectors, maps and none convert to 0, false or "".
  int asInt() const;
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  std::string asString() const;
  // A value of another type answers the shared empty container, never a cast of the wrong storage.
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;

 private:
  void reset();
  void copyFrom(const Value& other);
  void takeFrom(Value& other);

  Type _type = Type::NONE;
  // Moves and scalar copies carry the union's bytes through _double, the widest member.
  union {
    double _double = 0.0;
    int _int;
    float _float;
    bool _bool;
    std::string* _string;
    ValueVector* _vector;
    ValueMap* _map;
  };
};

}  // namespace cocos2d
