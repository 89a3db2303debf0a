#pragma once

namespace review {

// Asks the player to rate the game ("Review.Handle"): the platform's in-app request, or the store's
// write-review page.
class Handle {
public:
  virtual ~Handle() = default;

  // Only the in-app request: where the platform has none, nothing happens.
  void requestAlert();
  void requestGoToStore();

  static Handle* New();
  static void Delete(Handle* handle);
};

}  // namespace review
