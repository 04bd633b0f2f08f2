#pragma once
// Typed access to the fields of one authored asset, or of a record written inside one. A getter
// never fails: it records the problem (file, asset, field and what is wrong) and returns a
// harmless value, so a read function just reads every field in turn and the store refuses the
// whole content set afterwards. A field that no getter asked for is reported as unknown, so a
// misspelt tuning value cannot pass silently.
//
// Getters without a fallback need the field; those with one return it when the field is absent.
// References are asset names, resolved against the whole content set and checked for their kind.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/content/ContentKind.h"
#include "platform/Color.h"

namespace redoubt {

class ContentRegistry;

// " (did you mean \"x\"?)" for the candidate within two edits of written, else "".
std::string SuggestName(std::string_view written, const std::vector<std::string>& candidates);

class ContentReader {
 public:
  // Where the fields come from and where problems go; owned by the store during a load.
  struct Context {
    std::string file;
    std::string asset;  // how messages name the asset: asset "moneyAmount" (DoubleVariable)
    const std::map<std::string, ContentEntry, std::less<>>* assets = nullptr;
    const ContentRegistry* registry = nullptr;
    std::vector<std::string>* errors = nullptr;
    std::vector<TemplateReference>* templates = nullptr;  // the references met so far
  };
  template <class E>
  using EnumNames = std::initializer_list<std::pair<std::string_view, E>>;

  // object must outlive the reader; path prefixes field names in messages ("stages[2].").
  ContentReader(const Context& context, const nlohmann::json& object, std::string path = {});

  // Whether the field is written (null counts as written); the field counts as known.
  bool Has(std::string_view field);

  std::int32_t GetInt(std::string_view field);
  std::int32_t GetInt(std::string_view field, std::int32_t fallback);
  float GetFloat(std::string_view field);
  float GetFloat(std::string_view field, float fallback);
  double GetDouble(std::string_view field);
  double GetDouble(std::string_view field, double fallback);
  bool GetBool(std::string_view field);
  bool GetBool(std::string_view field, bool fallback);
  std::string GetString(std::string_view field);
  std::string GetString(std::string_view field, std::string fallback);
  // "#RRGGBB", "#RRGGBBAA" or a list [r, g, b] / [r, g, b, a] of numbers from 0 to 1.
  Color GetColor(std::string_view field);
  Color GetColor(std::string_view field, Color fallback);

  // An enumerator written by its name: GetEnum("operationType", {{"Add", OperationType::Add}, ...}).
  template <class E>
  E GetEnum(std::string_view field, EnumNames<E> names) {
    return static_cast<E>(EnumField(field, ToNumbers(names), std::nullopt));
  }
  template <class E>
  E GetEnum(std::string_view field, EnumNames<E> names, E fallback) {
    return static_cast<E>(EnumField(field, ToNumbers(names), static_cast<int>(fallback)));
  }

  // The asset of kind T (or derived from it) named by the field; required and never null.
  template <class T>
  T* GetRef(std::string_view field) {
    return dynamic_cast<T*>(RefField(field, true, typeid(T), IsA<T>));
  }
  // The same, but an absent field or null gives nullptr.
  template <class T>
  T* GetOptionalRef(std::string_view field) {
    return dynamic_cast<T*>(RefField(field, false, typeid(T), IsA<T>));
  }
  // A list of asset names; every element must name an asset of kind T.
  template <class T>
  std::vector<T*> GetRefList(std::string_view field) {
    return Cast<T>(RefListField(field, true, typeid(T), IsA<T>));
  }
  // The same, but an absent field gives an empty list.
  template <class T>
  std::vector<T*> GetOptionalRefList(std::string_view field) {
    return Cast<T>(RefListField(field, false, typeid(T), IsA<T>));
  }

  // A named template (registered by a module, not an asset of the content), written by its name
  // and checked once the templates exist; target is set to the template then.
  void GetTemplate(std::string_view field, const SceneObject*& target);
  // The name of a template the asset keeps as text; absent or "" means none and is not checked.
  std::string GetOptionalTemplateName(std::string_view field);

  std::vector<std::int32_t> GetIntList(std::string_view field);
  std::vector<std::int32_t> GetIntList(std::string_view field, std::vector<std::int32_t> fallback);
  std::vector<float> GetFloatList(std::string_view field);
  std::vector<float> GetFloatList(std::string_view field, std::vector<float> fallback);
  std::vector<double> GetDoubleList(std::string_view field);
  std::vector<double> GetDoubleList(std::string_view field, std::vector<double> fallback);
  std::vector<std::string> GetStringList(std::string_view field);
  std::vector<std::string> GetStringList(std::string_view field, std::vector<std::string> fallback);

  // A record written as an object; read gets a reader for its fields. False when it is absent
  // (a problem unless optional) or not an object.
  bool GetRecord(std::string_view field, const std::function<void(ContentReader&)>& read);
  bool GetOptionalRecord(std::string_view field, const std::function<void(ContentReader&)>& read);
  // A list of records; read gets each element's reader and index. Absent is a problem.
  void GetRecordList(std::string_view field, const std::function<void(ContentReader&, std::size_t)>& read);
  void GetOptionalRecordList(std::string_view field,
                             const std::function<void(ContentReader&, std::size_t)>& read);

  // Records a problem of the read function's own (a value out of its range, two fields that
  // contradict each other).
  void Fail(std::string_view field, std::string_view problem);

  const std::string& File() const { return context.file; }
  // Whether any problem has been recorded in this load so far.
  bool HasErrors() const { return !context.errors->empty(); }

  // Records every field of the object that no getter asked for; the store calls it after the
  // read function (nested records are checked by GetRecord).
  void ReportUnknownFields();
  // Marks fields the store itself reads ("kind", "name").
  void MarkKnown(std::string_view field) { known.emplace(field); }

 private:
  template <class T>
  static bool IsA(DataAsset* asset) {
    return dynamic_cast<T*>(asset) != nullptr;
  }
  template <class T>
  static std::vector<T*> Cast(const std::vector<DataAsset*>& assets) {
    std::vector<T*> typed;
    typed.reserve(assets.size());
    for (DataAsset* asset : assets) typed.push_back(dynamic_cast<T*>(asset));
    return typed;
  }
  template <class E>
  static std::vector<std::pair<std::string_view, int>> ToNumbers(EnumNames<E> names) {
    std::vector<std::pair<std::string_view, int>> numbers;
    for (const auto& [name, value] : names) numbers.emplace_back(name, static_cast<int>(value));
    return numbers;
  }

  using TypeTest = bool (*)(DataAsset*);

  // The field's value, marking the field known; nullptr when absent (a problem when required).
  const nlohmann::json* Field(std::string_view field, bool required);
  std::string PathOf(std::string_view field) const;
  void Problem(const std::string& path, std::string_view problem);
  void AddTemplateReference(std::string name, std::string_view field, const SceneObject** target);

  int EnumField(std::string_view field, const std::vector<std::pair<std::string_view, int>>& names,
                std::optional<int> fallback);
  DataAsset* RefField(std::string_view field, bool required, std::type_index type, TypeTest test);
  std::vector<DataAsset*> RefListField(std::string_view field, bool required, std::type_index type,
                                       TypeTest test);
  DataAsset* Resolve(const nlohmann::json& value, const std::string& path, std::type_index type,
                     TypeTest test);
  template <class T, class Convert>
  std::vector<T> ListField(std::string_view field, const std::vector<T>* fallback, Convert convert);
  void RecordList(std::string_view field, bool required,
                  const std::function<void(ContentReader&, std::size_t)>& read);
  bool Record(std::string_view field, bool required, const std::function<void(ContentReader&)>& read);

  const Context& context;
  const nlohmann::json& object;
  std::string path;
  std::set<std::string, std::less<>> known;
};

}  // namespace redoubt
