#pragma once

#include <cstdint>

namespace b2dw {
class Body;
}

namespace module::pedestal {

// One watched body and what it touched in its last active update.
struct BodyEntry {
  b2dw::Body* body = nullptr;  // not owned
  std::int32_t pedestalId = -1;  // first pedestal id met among its contacts
  bool onPedestal = false;  // touches a pedestal, or a body standing on one that is no ornament
  bool onGround = false;  // touches a shape whose category has bit 0x1000
  bool touchesPedestalInfo = false;  // touches a body with pedestal info that is not on a pedestal
  bool touchesOther = false;  // touches a body that matches none of the pedestal rules
  bool touchesPedestal = false;  // touches a pedestal itself
  bool inAir = false;  // neither on a pedestal nor on the ground
};

}  // namespace module::pedestal
