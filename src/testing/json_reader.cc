/*
 * Reads JSON text by recursive descent and gives checked access to the result. One cursor, at_,
 * moves forward over the text as the parse methods consume it; parseValue picks a method from the
 * next character, and objects and arrays call back into it for what they hold. The first mismatch
 * throws with the cursor's byte offset. The accessors compare the stored kind before handing out a
 * field, so reading a value as the wrong kind throws too.
 */
#include "testing/json_reader.h"

#include <charconv>
#include <stdexcept>

namespace tambro {

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  JsonValue document() {
    JsonValue value = parseValue();
    skipSpace();
    if (at_ != text_.size()) fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error("JSON: " + what + " at byte " +
                             std::to_string(at_));
  }

  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                  text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  // On return at_ is inside the text, on a character that is not white space, so callers may index
  // it or step over it without a bounds check.
  char peek() {
    skipSpace();
    if (at_ == text_.size()) fail("unexpected end");
    return text_[at_];
  }

  void expect(char c) {
    if (peek() != c) fail(std::string("expected '") + c + "'");
    ++at_;
  }

  // Near the end substr gives a shorter piece, so a cut-off "tru" compares unequal. The cursor
  // moves only on a match, which lets parseValue try one word after another.
  bool takeWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  JsonValue parseValue() {
    JsonValue value;
    const char c = peek();
    if (c == '{') {
      value.kind_ = JsonValue::Kind::Object;
      parseObject(value);
    } else if (c == '[') {
      value.kind_ = JsonValue::Kind::Array;
      parseArray(value);
    } else if (c == '"') {
      value.kind_ = JsonValue::Kind::String;
      value.string_ = parseString();
    } else if (takeWord("true")) {
      value.kind_ = JsonValue::Kind::Boolean;
      value.boolean_ = true;
    } else if (takeWord("false")) {
      // boolean_ starts as false and kind_ as Null, so this branch sets only the kind and the null
      // branch sets nothing.
      value.kind_ = JsonValue::Kind::Boolean;
    } else if (takeWord("null")) {
    } else {
      value.kind_ = JsonValue::Kind::Number;
      value.number_ = parseNumber();
    }
    return value;
  }

  void parseObject(JsonValue& value) {
    expect('{');
    if (peek() == '}') {
      ++at_;
      return;
    }
    for (;;) {
      if (peek() != '"') fail("expected a key");
      std::string key = parseString();
      expect(':');
      // A repeated key overwrites the earlier member: {"a":1,"a":2} keeps 2.
      value.object_[key] = parseValue();
      if (peek() == '}') {
        ++at_;
        return;
      }
      expect(',');
    }
  }

  void parseArray(JsonValue& value) {
    expect('[');
    if (peek() == ']') {
      ++at_;
      return;
    }
    for (;;) {
      value.array_.push_back(parseValue());
      if (peek() == ']') {
        ++at_;
        return;
      }
      // A comma commits to another element: in [1,] the next parseValue meets ']' and throws.
      expect(',');
    }
  }

  std::string parseString() {
    expect('"');
    std::string out;
    // The loop stops at the closing quote or at the end of the text; expect then takes the quote
    // or throws. An escaped quote is consumed in the body, so it does not end the string.
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\') {
        if (at_ == text_.size()) fail("unexpected end");
        c = text_[at_++];
        switch (c) {
          case 'n':
            c = '\n';
            break;
          case 't':
            c = '\t';
            break;
          case 'r':
            c = '\r';
            break;
          case 'b':
            c = '\b';
            break;
          case 'f':
            c = '\f';
            break;
          case 'u':
            c = parseAsciiEscape();
            break;
          default:
            break;  // '"', '\\' and '/' stand for themselves
        }
      }
      out += c;
    }
    expect('"');
    return out;
  }

  char parseAsciiEscape() {
    if (text_.size() - at_ < 4) fail("short \\u escape");
    unsigned code = 0;
    const auto [end, error] =
        std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
    if (error != std::errc() || end != text_.data() + at_ + 4 || code > 0x7f)
      fail("a \\u escape other than ASCII");
    at_ += 4;
    return static_cast<char>(code);
  }

  double parseNumber() {
    double number = 0;
    const char* begin = text_.data() + at_;
    const auto [end, error] =
        std::from_chars(begin, text_.data() + text_.size(), number);
    // A word that parseValue did not recognise ends up here as well, hence the general message.
    if (error != std::errc() || end == begin) fail("not a value");
    at_ += static_cast<std::size_t>(end - begin);
    return number;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

bool JsonValue::boolean() const {
  if (kind_ != Kind::Boolean) throw std::runtime_error("JSON: not a boolean");
  return boolean_;
}

double JsonValue::number() const {
  if (kind_ != Kind::Number) throw std::runtime_error("JSON: not a number");
  return number_;
}

const std::string& JsonValue::string() const {
  if (kind_ != Kind::String) throw std::runtime_error("JSON: not a string");
  return string_;
}

const std::vector<JsonValue>& JsonValue::array() const {
  if (kind_ != Kind::Array) throw std::runtime_error("JSON: not an array");
  return array_;
}

const std::map<std::string, JsonValue>& JsonValue::object() const {
  if (kind_ != Kind::Object) throw std::runtime_error("JSON: not an object");
  return object_;
}

bool JsonValue::has(const std::string& key) const {
  return kind_ == Kind::Object && object_.count(key) != 0;
}

// On a value that is no object, object() throws first, while has() just answers false.
const JsonValue& JsonValue::operator[](const std::string& key) const {
  const auto found = object().find(key);
  if (found == object_.end())
    throw std::runtime_error("JSON: no member '" + key + "'");
  return found->second;
}

JsonValue JsonValue::parse(std::string_view text) {
  return JsonParser(text).document();
}

}  // namespace tambro
