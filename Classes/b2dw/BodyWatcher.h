#pragma once

namespace b2dw {

class Body;

// Something outside the wrapper that names bodies (a pedestal sensor) and must let go of them. The
// manager tells each registered watcher when the script deletes a body and when the manager itself
// goes, taking its bodies' Box2D parts with it.
class BodyWatcher {
public:
  virtual void bodyDeleted(const Body* body) = 0;
  // The watcher is no longer registered and must not name the manager's bodies any more.
  virtual void managerDeleted() = 0;

protected:
  ~BodyWatcher() = default;
};

}  // namespace b2dw
