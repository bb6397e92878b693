// SPDX-License-Identifier: GPL-2.0-or-later
// A small JSON reader for test vectors: objects, arrays, integers, strings
// and null, which is all the per-instruction test files use.
#pragma once

#include <cctype>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct JsonValue {
  enum class Kind { Null, Number, String, Array, Object } kind = Kind::Null;
  long long number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> fields;

  const JsonValue &operator[](const std::string &key) const {
    auto it = fields.find(key);
    if (it == fields.end()) throw std::runtime_error("missing field " + key);
    return it->second;
  }
  bool has(const std::string &key) const { return fields.count(key) != 0; }
};

class JsonReader {
 public:
  explicit JsonReader(const std::string &text) : s_(text) {}

  JsonValue parse() {
    JsonValue v = value();
    skip_space();
    if (pos_ != s_.size()) fail("trailing text");
    return v;
  }

 private:
  const std::string &s_;
  size_t pos_ = 0;

  [[noreturn]] void fail(const char *what) const {
    throw std::runtime_error(std::string("JSON: ") + what + " at " + std::to_string(pos_));
  }
  void skip_space() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  char peek() {
    skip_space();
    if (pos_ >= s_.size()) fail("unexpected end");
    return s_[pos_];
  }
  void expect(char c) {
    if (peek() != c) fail("unexpected character");
    ++pos_;
  }
  std::string string() {
    expect('"');
    std::string out;
    while (pos_ < s_.size() && s_[pos_] != '"') {
      if (s_[pos_] == '\\') ++pos_;
      out += s_[pos_++];
    }
    expect('"');
    return out;
  }
  JsonValue value() {
    JsonValue v;
    char c = peek();
    if (c == '{') {
      v.kind = JsonValue::Kind::Object;
      ++pos_;
      if (peek() == '}') return ++pos_, v;
      do {
        std::string key = string();
        expect(':');
        v.fields[key] = value();
      } while (peek() == ',' && ++pos_);
      expect('}');
    } else if (c == '[') {
      v.kind = JsonValue::Kind::Array;
      ++pos_;
      if (peek() == ']') return ++pos_, v;
      do v.items.push_back(value());
      while (peek() == ',' && ++pos_);
      expect(']');
    } else if (c == '"') {
      v.kind = JsonValue::Kind::String;
      v.text = string();
    } else if (s_.compare(pos_, 4, "null") == 0) {
      pos_ += 4;
    } else {
      v.kind = JsonValue::Kind::Number;
      size_t used = 0;
      v.number = std::stoll(s_.substr(pos_, 24), &used);
      pos_ += used;
    }
    return v;
  }
};
