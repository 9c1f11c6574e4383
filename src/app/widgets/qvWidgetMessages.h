// Messages of the graph page's controls, in one place; the comment gives a slider item (start,
// end, step) that produces each. "%s" is the slider's name.
#pragma once

namespace qv::msg {

inline constexpr const char* SliderNotFinite =
    "スライダー「%s」の始値・終値・増分値には有限の数を指定してください";  // 0, 1, NaN
inline constexpr const char* SliderTooWide =
    "スライダー「%s」の始値から終値までの幅が大きすぎます";  // -1E308, 1E308, 1
inline constexpr const char* SliderNoWidth =
    "スライダー「%s」の始値と終値が同じです";  // 1, 1, 0.1
inline constexpr const char* SliderStepTooLarge =
    "スライダー「%s」の増分値が大きすぎます。始値から終値までの幅以下にしてください";  // 0, 1, 2

}  // namespace qv::msg
