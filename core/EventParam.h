#pragma once
// The payload of a bus event: no list at all, or a list of boxed values whose positions and
// types are fixed per event. A listener reads an element with exactly the type the sender boxed.
//
// Frequent senders build one EventParam on creation and overwrite its elements before each
// raise (Set on an element of the same type does not allocate for numbers and pointers), so
// listeners read during the call and never keep the payload.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "core/FloatingTextType.h"
#include "core/StatOperation.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/Sprite.h"

namespace redoubt {

class DataAsset;
class SceneObject;

// A reference to a plain record that is not a data asset (the save record of the session).
class RecordRef {
 public:
  template <class T>
  explicit RecordRef(T* record) : type(&typeid(T)), pointer(record) {}
  // The record if it is a T, else nullptr.
  template <class T>
  T* As() const {
    return *type == typeid(T) ? static_cast<T*>(pointer) : nullptr;
  }

 private:
  const std::type_info* type;
  void* pointer;
};

// std::monostate is an element that is present but empty (an absent icon picture).
using EventValue = std::variant<std::monostate, std::int32_t, double, float, bool, DateTime, Duration,
                                Color, StatOperation, FloatingTextType, std::string, DataAsset*,
                                SceneObject*, const Sprite*, std::map<std::string, int>, RecordRef>;

class EventParam {
 public:
  // No payload: distinct from an empty list.
  EventParam() = default;
  // A new list holding one value.
  explicit EventParam(EventValue value) : parameters(std::vector<EventValue>{std::move(value)}) {}
  // A new list holding a copy of the given list's elements.
  explicit EventParam(const std::vector<EventValue>& values) : parameters(values) {}

  bool HasParameters() const { return parameters.has_value(); }
  std::size_t Count() const { return parameters ? parameters->size() : 0; }

  // The element at index with the sender's type; nullptr when absent or of another type.
  template <class T>
  const T* TryGet(std::size_t index) const {
    if (!parameters || index >= parameters->size()) return nullptr;
    return std::get_if<T>(&(*parameters)[index]);
  }
  // The element at index; the caller knows its type from the event's payload table.
  template <class T>
  const T& Get(std::size_t index) const {
    return std::get<T>(parameters.value().at(index));
  }
  // A data asset element cast to its kind; nullptr when absent or of another kind.
  template <class T>
  T* GetAsset(std::size_t index) const {
    const auto* asset = TryGet<DataAsset*>(index);
    return asset ? dynamic_cast<T*>(*asset) : nullptr;
  }

  // A record element (RecordRef) of type T; nullptr when absent or of another type.
  template <class T>
  T* GetRecord(std::size_t index) const {
    const auto* record = TryGet<RecordRef>(index);
    return record ? record->template As<T>() : nullptr;
  }

  // Overwrites an element of a reused payload.
  template <class T>
  void Set(std::size_t index, T&& value) {
    (*parameters).at(index) = std::forward<T>(value);
  }

  std::optional<std::vector<EventValue>> parameters;
};

}  // namespace redoubt
