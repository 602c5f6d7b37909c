#include "engine/assets/saved_record.h"

#include <stdexcept>

#include "engine/storage/json_text.h"

namespace engine {

namespace {

class SavedRecordReader final : public ReadContext {
public:
  SavedRecordReader(std::string file, AssetDatabase* assets) : ReadContext(std::move(file)), assets_(assets) {}

  Asset* assetById(int id) override {
    // Identity 0 reads as no reference, and so does every identity when no database was given.
    if (!assets_ || id == 0) return nullptr;
    try {
      return assets_->loadById(id);
    } catch (const AssetLoadError&) {
      return nullptr;  // a broken asset is reported by its own load; the reference reads as none
    }
  }

private:
  AssetDatabase* assets_;
};

}  // namespace

std::vector<AssetError> restoreSavedText(std::string_view text, const std::string& file, AssetDatabase* assets,
                                         const std::function<void(const Json&, ReadContext&)>& restore) {
  Json document;
  try {
    document = parseJsonText(text);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(file + ": " + e.what());
  }
  if (!document.is_object()) throw std::runtime_error(file + ": not a JSON object but " + describeJson(document));
  SavedRecordReader reader(file, assets);
  restore(document, reader);
  return reader.takeErrors();
}

}  // namespace engine
