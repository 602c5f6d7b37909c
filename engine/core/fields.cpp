/*
 * Moves values between JSON and typed fields. A type's listing is run through a collecting
 * visitor, and the record functions walk the resulting slots, calling each slot's FieldType
 * functions, which come back here for nested records. Wrong input does not throw: it is added to
 * the context's error list with the current location, and the single-value readers leave their
 * field as it was, so one pass can report many problems.
 */
#include "engine/core/fields.h"

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace engine {

// Gives, for example, "a.json: at items[2].size: expected text, found null"; without a location
// the middle part drops out.
std::string AssetError::message() const {
  std::string text = file;
  if (!location.empty()) text += ": at " + location;
  return text + ": " + reason;
}

void ReadContext::error(std::string reason) {
  errors_.push_back({file_, location_, std::move(reason)});
}

// The base context refuses references; a context that can resolve them overrides this and the two
// asset lookups.
void ReadContext::objectRef(RefBase&, std::string, ObjectBinder, std::string_view) {
  error("object references are only allowed in templates and scenes");
}

void ReadContext::errorAt(std::string location, std::string reason) {
  errors_.push_back({file_, std::move(location), std::move(reason)});
}

Asset* ReadContext::assetRef(const std::string&, bool (*)(const Asset*), std::string_view) {
  error("asset references are not allowed here");
  return nullptr;
}

// Unlike assetRef, finds nothing without reporting an error.
Asset* ReadContext::assetById(int) { return nullptr; }

// Remembers the length before appending, and the destructor cuts back to it, so scopes must end in
// reverse order. Nested segments "items", "[2]" and "size" give "items[2].size".
ReadContext::Scope::Scope(ReadContext& ctx, std::string_view segment)
    : ctx_(ctx), previous_(ctx.location_.size()) {
  // Fields join with '.'; list indexes, child objects and components bring their own mark.
  const bool marked = !segment.empty() && (segment.front() == '[' || segment.front() == '/' || segment.front() == ':');
  if (!ctx_.location_.empty() && !marked) ctx_.location_ += '.';
  ctx_.location_ += segment;
}

std::string describeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::string: return "text \"" + value.get<std::string>() + "\"";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "the number " + value.dump();
  }
}

void FieldTraits<bool>::read(bool& f, const Json& v, ReadContext& ctx) {
  if (!v.is_boolean()) return ctx.error("expected true or false, found " + describeJson(v));
  f = v.get<bool>();
}

void FieldTraits<int>::read(int& f, const Json& v, ReadContext& ctx) {
  if (std::optional<int> n = wholeNumberIn(v, INT32_MIN, INT32_MAX)) {
    f = *n;
    return;
  }
  // Only values that did not fit get here, so an integer such as 3000000000 is reported as out of
  // range and not as the wrong kind.
  if (v.is_number_integer()) return ctx.error("the number " + v.dump() + " is out of range");
  ctx.error("expected a whole number, found " + describeJson(v));
}

namespace {

// A double beyond a float's range must not reach the conversion: that is undefined.
bool toFiniteFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // 1e39 is a finite double but too large for a float, so it is refused. The output is written
  // only on success, which lets the float reader pass its field directly.
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

void FieldTraits<float>::read(float& f, const Json& v, ReadContext& ctx) {
  if (!toFiniteFloat(v, f)) ctx.error("expected a finite number, found " + describeJson(v));
}

void FieldTraits<std::string>::read(std::string& f, const Json& v, ReadContext& ctx) {
  if (!v.is_string()) return ctx.error("expected text, found " + describeJson(v));
  f = v.get<std::string>();
}

namespace {

// The output needs room for maxCount floats. A bad element can leave it partly filled, so callers
// read into a local array and assign the field only on success; entries past the list's end keep
// the caller's defaults.
bool readNumbers(const Json& v, size_t minCount, size_t maxCount, float* out) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!toFiniteFloat(v[i], out[i])) return false;
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool readHexColor(const std::string& text, Color& out) {
  // Seven or nine characters are the mark plus three or four digit pairs, which keeps text[i + 1]
  // and channels[c] in range below.
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // "#ff8000" gives 1, 128/255 (about 0.5) and 0, with alpha left at 1.
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

void FieldTraits<Vec2>::read(Vec2& f, const Json& v, ReadContext& ctx) {
  float n[2];
  if (!readNumbers(v, 2, 2, n)) return ctx.error("expected [x, y], found " + describeJson(v));
  f = {n[0], n[1]};
}

void FieldTraits<Vec3>::read(Vec3& f, const Json& v, ReadContext& ctx) {
  // With [x, y], z stays 0.
  float n[3] = {0, 0, 0};
  if (!readNumbers(v, 2, 3, n)) return ctx.error("expected [x, y] or [x, y, z], found " + describeJson(v));
  f = {n[0], n[1], n[2]};
}

void FieldTraits<Color>::read(Color& f, const Json& v, ReadContext& ctx) {
  float n[4] = {1, 1, 1, 1};
  // Text that is not a valid hex colour falls through: readNumbers refuses it as no list, and the
  // error below is reported.
  if (v.is_string() && readHexColor(v.get<std::string>(), f)) return;
  if (readNumbers(v, 3, 4, n)) {
    f = {n[0], n[1], n[2], n[3]};
    return;
  }
  ctx.error("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], found " + describeJson(v));
}

// The index of the matching name becomes the enum's value, so names must be listed in value order,
// counting from 0. The match is exact, including case.
void readEnumByName(int& f, const Json& v, ReadContext& ctx, std::string_view typeName,
                    const std::string_view* names, size_t count) {
  std::string choices;
  for (size_t i = 0; i < count; ++i) choices += (i ? ", " : "") + std::string(names[i]);
  if (v.is_string()) {
    const auto text = v.get<std::string>();
    for (size_t i = 0; i < count; ++i) {
      if (names[i] == text) {
        f = static_cast<int>(i);
        return;
      }
    }
  }
  ctx.error("expected a " + std::string(typeName) + " (" + choices + "), found " + describeJson(v));
}

void restoreEnumValue(int& f, const Json& v, ReadContext& ctx, std::string_view typeName, size_t count) {
  // The integer test comes first, so 2.0 is refused. With a count of 3, the values 0 to 2 are
  // accepted.
  if (std::optional<int> n = v.is_number_integer() ? wholeNumberIn(v, 0, static_cast<int>(count) - 1) : std::nullopt) {
    f = *n;
    return;
  }
  ctx.error("expected a " + std::string(typeName) + " number below " + std::to_string(count) + ", found " +
            describeJson(v));
}

namespace {

// Its slots point into the visited instance and borrow the names, so they are usable only while
// both stay in place.
class SlotCollector final : public FieldVisitor {
public:
  std::vector<FieldSlot> slots;

protected:
  void visit(std::string_view name, const FieldType& type, void* field) override {
    slots.push_back({name, &type, field});
  }
};

}  // namespace

std::vector<FieldSlot> listFields(const std::function<void(FieldVisitor&)>& listing) {
  SlotCollector collector;
  listing(collector);
  // A member is not moved implicitly on return; without the move the vector would be copied.
  return std::move(collector.slots);
}

// Reads the listed fields first, then goes over the keys to report those no field claimed. An
// unknown key therefore does not keep the others from being read.
void readRecord(const Json& v, ReadContext& ctx, const std::function<void(FieldVisitor&)>& listing) {
  if (!v.is_object()) return ctx.error("expected an object of fields, found " + describeJson(v));
  std::set<std::string_view> known;
  for (const FieldSlot& slot : listFields(listing)) {
    known.insert(slot.name);
    auto it = v.find(slot.name);
    if (it == v.end()) continue;
    // Opened only for a field that is present, so errors from its reader, nested ones included,
    // carry its name.
    ReadContext::Scope scope(ctx, slot.name);
    slot.type->read(slot.field, *it, ctx);
  }
  for (const auto& [key, value] : v.items()) {
    if (!known.contains(key)) {
      ReadContext::Scope scope(ctx, key);
      ctx.error("unknown field \"" + key + "\"");
    }
  }
}

void saveRecord(SavedJson& out, const std::function<void(FieldVisitor&)>& listing) {
  out = SavedJson::object();
  for (const FieldSlot& slot : listFields(listing)) {
    // An unsavable type is a mistake in the listing and not in the data, hence an exception
    // instead of a context error.
    if (!slot.type->save) throw std::logic_error("field \"" + std::string(slot.name) + "\" cannot be saved");
    // Indexing adds the key, and the field's save function then fills the new value in place.
    slot.type->save(slot.field, out[std::string(slot.name)]);
  }
}

void restoreRecord(const Json& v, ReadContext& ctx, const std::function<void(FieldVisitor&)>& listing) {
  if (!v.is_object()) return ctx.error("expected an object, found " + describeJson(v));
  for (const FieldSlot& slot : listFields(listing)) {
    auto it = v.find(slot.name);
    // fieldTypeOf sets save and restore together, so a field without restore is one saveRecord
    // would have thrown on.
    if (it == v.end() || !slot.type->restore) continue;  // missing keys keep what the field holds
    ReadContext::Scope scope(ctx, slot.name);
    slot.type->restore(slot.field, *it, ctx);
  }
}

void remapRecord(const RemapTable& table, const std::function<void(FieldVisitor&)>& listing) {
  for (const FieldSlot& slot : listFields(listing)) {
    // Nested records and lists recurse through their own remap. A reference whose target is not in
    // the table keeps it, so links leading out of the copied tree still point at the originals.
    if (slot.type->remap) slot.type->remap(slot.field, table);
  }
}

}  // namespace engine
