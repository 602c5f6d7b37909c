#pragma once
// The item factories: each keeps its authored templates by name and makes a
// copy of one for a name from a fighter's equipment record.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/object_assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class Helmet;
class Weapon;

class TemplateFactory : public engine::Component {
public:
  std::vector<engine::AssetRef<engine::Template>> templates;
  std::map<std::string, const engine::Template*, std::less<>> dictionary;

  // A new copy of the template of that name, at the template's own place with
  // no parent. A name no template carries (an old or edited save) makes
  // nothing and is logged once.
  engine::GameObject* CreateObject(const std::string& id);

protected:
  // The authored list goes by the field name `name`.
  void templateFields(engine::FieldVisitor& v, const char* name) { v(name, templates); }
  void awake() override;

private:
  std::set<std::string, std::less<>> reported_;
};

class HeadwearFactory : public TemplateFactory {
public:
  void fields(engine::FieldVisitor& v) override { templateFields(v, "helmetTemplates"); }
  Helmet* Create(const std::string& id);
};

class WeaponFactory : public TemplateFactory {
public:
  void fields(engine::FieldVisitor& v) override { templateFields(v, "weaponTemplates"); }
  Weapon* Create(const std::string& id);
};

class EyesFactory : public TemplateFactory {
public:
  void fields(engine::FieldVisitor& v) override { templateFields(v, "eyeTemplates"); }
  engine::GameObject* Create(const std::string& id) { return CreateObject(id); }
};

class FaceFactory : public TemplateFactory {
public:
  void fields(engine::FieldVisitor& v) override { templateFields(v, "faceTemplates"); }
  engine::GameObject* Create(const std::string& id) { return CreateObject(id); }
};

class BeltFactory : public TemplateFactory {
public:
  void fields(engine::FieldVisitor& v) override { templateFields(v, "beltTemplates"); }
  engine::GameObject* Create(const std::string& id) { return CreateObject(id); }
};

}  // namespace game
