#pragma once

namespace lg::screenfit {

// How much board the game's screen shows, so that the game scene and the level checker agree.
// On phones (screens at least 1.6 times as tall as wide) the camera shows 7.2 world units above
// and below its centre, on tablets 8; the narrowest view of the board is a 9:16 phone's.

inline constexpr float kCellSize = 0.95f;              // a board cell, in world units
inline constexpr float kPhoneCameraSize = 7.2f;        // orthographic size at a ratio of 1.6 or more
inline constexpr float kTabletCameraSize = 8.0f;       // below that ratio
inline constexpr float kNarrowestAspect = 9.f / 16.f;  // width over height of the narrowest view
inline constexpr float kWordRowY = -4.6f;              // the row of picked letters under the board

// The world area the board may take on the narrowest screen: the full width, between the target
// display under the score bar and the word row.
inline constexpr float kPlayLeft = -kPhoneCameraSize * kNarrowestAspect;  // -4.05
inline constexpr float kPlayRight = kPhoneCameraSize * kNarrowestAspect;
inline constexpr float kPlayTop = 4.05f;
inline constexpr float kPlayBottom = -4.2f;

inline constexpr int kMaxColumns = static_cast<int>((kPlayRight - kPlayLeft) / kCellSize);  // 8
inline constexpr int kMaxRows = static_cast<int>((kPlayTop - kPlayBottom) / kCellSize);     // 8

}  // namespace lg::screenfit
