#pragma once

namespace cocos2d {

// Facts about the device the program runs on.
class Device {
 public:
  // Dots per inch of the screen (160 until the platform layer sets the real value).
  static int getDPI();
  static void setDPI(int dpi);

  Device() = delete;
};

}  // namespace cocos2d
