#pragma once

#include <vector>

namespace b2dw {

class Body;

// Something outside the wrapper that names bodies (a pedestal sensor) and must let go of them. Every
// live watcher, whenever and under whichever manager it was made, hears when the script deletes a body
// and when the manager goes, taking its bodies' Box2D parts with it.
class BodyWatcher {
public:
  virtual void bodyDeleted(const Body* body) = 0;
  // Nothing may name the manager's bodies any more.
  virtual void managerDeleted() = 0;

  static void tellBodyDeleted(const Body* body);
  static void tellManagerDeleted();

protected:
  BodyWatcher();
  ~BodyWatcher();
  BodyWatcher(const BodyWatcher&) = delete;
  BodyWatcher& operator=(const BodyWatcher&) = delete;

private:
  static std::vector<BodyWatcher*>& live();
};

}  // namespace b2dw
