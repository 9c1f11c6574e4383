// Texts of the graph data form and the expression pad that are not captions, in one place; the
// comment gives an input that produces each.
#pragma once

namespace qv::msg {

// An exception the form did not expect (anything but the kernel's errors and lack of memory).
inline constexpr const char* UnexpectedException = "予期せぬ例外が起こりました。状況をお知らせください。";
// A frame count outside the frame edit's range: "%d" the least and the greatest count.
inline constexpr const char* FramesOutOfRange =
    "フレーム数は%dから%dまでにしてください";  // old record: 0 to 100 by 0.1
// A step that does not advance the animation parameter.
inline constexpr const char* BadFrameStep = "増分値には正の有限の数を指定してください";  // step 0, NaN
// Shown while a three-dimensional kind is chosen.
// The line that opens the error block under the input.
inline constexpr const char* ErrorHeading = "Error:";

}  // namespace qv::msg
