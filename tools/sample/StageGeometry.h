#pragma once

// Where the sample stage puts things, in layout points from the bottom left (1 m = 70 points). The
// stage's layouts are written from these and the end-to-end checks compute their probes from them.
// The actors keep below y 640; the widgets have the band above, up to the quit button.

namespace sample::stagemap {

inline constexpr float kPixelsPerMetre = 70.0f;

struct Box {
  float x, y;           // centre
  float width, height;  // size
  float top() const { return y + height / 2; }
  float left() const { return x - width / 2; }
  float right() const { return x + width / 2; }
};

inline constexpr Box kFloor{360, 140, 720, 40};
// Placements (sprite centres of the placement layout) and the sizes of their bodies.
inline constexpr Box kPedestal{360, 230, 210, 140};
inline constexpr Box kSensorBox{360, 600, 70, 70};  // watched by the pedestal sensor
inline constexpr Box kProp{190, 500, 70, 70};       // its outline from the body property list
inline constexpr Box kClient{50, 200, 56, 70};
inline constexpr Box kExtra{110, 200, 56, 70};
inline constexpr Box kHeroStart{640, 200, 56, 70};
// The pedestal's id, and the lamp that is lit while the sensor box rests on that pedestal.
inline constexpr int kPedestalId = 7;
inline constexpr Box kLamp{630, 420, 60, 60};
// The walk button of the widgets (its centre and size), which sets the scene's "walk".
inline constexpr Box kWalkButton{120, 690, 200, 80};
// The hero's speed while walking (to the left), in metres per second.
inline constexpr float kWalkSpeed = 1.0f;

struct Colour {
  int r, g, b;
};
inline constexpr Colour kBackgroundColour{40, 40, 60};
inline constexpr Colour kFloorColour{120, 80, 40};
inline constexpr Colour kPedestalColour{150, 150, 170};
inline constexpr Colour kSensorBoxColour{220, 60, 40};
inline constexpr Colour kPropColour{60, 120, 220};
inline constexpr Colour kNpcColour{160, 90, 200};
inline constexpr Colour kHeroColour{250, 200, 50};
inline constexpr Colour kLampOffColour{70, 70, 70};
inline constexpr Colour kLampOnColour{60, 230, 90};

}  // namespace sample::stagemap
