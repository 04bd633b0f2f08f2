#pragma once
// An ordered list of callbacks (click handlers, value-change handlers, clip-end handlers) that
// stays sound while it is being invoked: a handler may add or remove handlers, itself included,
// or invoke the list again. A handler removed during an invocation is skipped from then on; one
// added during an invocation first runs on the next invocation.
// Warning: the list itself must outlive its invocation; scene objects guarantee this because
// their destruction waits for the end of the frame.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace redoubt {

template <class... Args>
class HandlerList {
 public:
  using Handler = std::function<void(Args...)>;
  // Identifies one added handler; 0 is never handed out.
  using Id = int;

  HandlerList() = default;
  HandlerList(const HandlerList&) = delete;
  HandlerList& operator=(const HandlerList&) = delete;

  Id AddListener(Handler handler) {
    if (!handler) return 0;
    const Id id = nextId++;
    // Entries live on the heap so that growing the list never moves a handler that is running.
    entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), false}));
    return id;
  }

  // Returns false when no live handler has this id.
  bool RemoveListener(Id id) {
    for (auto& entry : entries) {
      if (entry->id == id && !entry->removed) {
        MarkRemoved(*entry);
        return true;
      }
    }
    return false;
  }

  void RemoveAllListeners() {
    if (depth == 0) {
      entries.clear();
      return;
    }
    for (auto& entry : entries) entry->removed = true;
    anyRemoved = true;
  }

  void Invoke(Args... args) {
    const std::size_t count = entries.size();
    ++depth;
    for (std::size_t i = 0; i < count; ++i) {
      Entry* entry = entries[i].get();
      if (!entry->removed) entry->handler(args...);
    }
    --depth;
    if (depth == 0 && anyRemoved) {
      std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
      anyRemoved = false;
    }
  }

  std::size_t ListenerCount() const {
    std::size_t live = 0;
    for (const auto& entry : entries) live += entry->removed ? 0 : 1;
    return live;
  }
  bool Empty() const { return ListenerCount() == 0; }

 private:
  struct Entry {
    Id id;
    Handler handler;
    bool removed;
  };

  void MarkRemoved(Entry& entry) {
    entry.removed = true;
    if (depth > 0) {
      // The running handler may be this one: its function object must survive until it returns.
      anyRemoved = true;
    } else {
      std::erase_if(entries, [&entry](const std::unique_ptr<Entry>& e) { return e.get() == &entry; });
    }
  }

  std::vector<std::unique_ptr<Entry>> entries;
  int depth = 0;
  bool anyRemoved = false;
  Id nextId = 1;
};

}  // namespace redoubt
