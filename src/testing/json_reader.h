// For tests: a small reader of JSON text (RFC 8259) into plain values, enough
// for reference data files. Numbers become doubles read as correctly
// rounded; strings keep their escapes decoded for ASCII and pass other
// bytes through. Throws std::runtime_error on text that is not JSON.
#ifndef TAMBRO_TESTING_JSON_READER_H_
#define TAMBRO_TESTING_JSON_READER_H_

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tambro {

class JsonValue {
 public:
  enum class Kind { Null, Boolean, Number, String, Array, Object };

  Kind kind() const { return kind_; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isObject() const { return kind_ == Kind::Object; }
  bool boolean() const;
  double number() const;
  const std::string& string() const;
  const std::vector<JsonValue>& array() const;
  const std::map<std::string, JsonValue>& object() const;

  bool has(const std::string& key) const;
  // The member `key` of an object; throws when there is none.
  const JsonValue& operator[](const std::string& key) const;

  static JsonValue parse(std::string_view text);

 private:
  friend class JsonParser;
  Kind kind_ = Kind::Null;
  bool boolean_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<JsonValue> array_;
  std::map<std::string, JsonValue> object_;
};

}  // namespace tambro

#endif  // TAMBRO_TESTING_JSON_READER_H_
