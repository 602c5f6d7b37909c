#pragma once
// Records in their saved form: compact JSON with keys in field order,
// enumerations as numbers and asset references as {"instanceID": identity}.
// Restoring merges: keys missing from the text leave their field alone, keys
// the record does not have are ignored.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_database.h"

namespace engine {

template <Record R>
std::string savedText(const R& record) {
  SavedJson out;
  FieldTraits<R>::save(record, out);
  return out.dump();
}

// The values skipped, each with its key and why (empty when the text restored
// cleanly); a skipped value leaves its field as it was, and the rest restores.
// Throws std::runtime_error naming `file` when the text is not a JSON object.
// Asset identities resolve through `assets` when given.
std::vector<AssetError> restoreSavedText(std::string_view text, const std::string& file, AssetDatabase* assets,
                                         const std::function<void(const Json&, ReadContext&)>& restore);

template <Record R>
std::vector<AssetError> restoreFromSavedText(R& record, std::string_view text, const std::string& file,
                                             AssetDatabase* assets) {
  return restoreSavedText(text, file, assets,
                          [&](const Json& j, ReadContext& ctx) { FieldTraits<R>::restore(record, j, ctx); });
}

}  // namespace engine
