#include "engine/assets/saved_record.h"

namespace engine {

namespace {

class SavedRecordReader final : public ReadContext {
public:
  SavedRecordReader(std::string file, AssetDatabase* assets) : ReadContext(std::move(file)), assets_(assets) {}

  Asset* assetById(int id) override {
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
  SavedRecordReader reader(file, assets);
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& e) {
    reader.error(std::string("not valid JSON: ") + e.what());
    return reader.errors();
  }
  restore(document, reader);
  return reader.errors();
}

}  // namespace engine
