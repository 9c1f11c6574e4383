// Texts of the options dialog that are not captions, in one place; the comment gives an input
// that produces each.
#pragma once

namespace qv::msg {

// A typed sample count outside its limits: the typed count, SampleCountSmall or
// SampleCountLarge, and the recommended count.
inline constexpr const char* SampleCountRefused =
    "入力したサンプル数（%d）は%sすぎます。推奨値は %d です。";  // 2 as the explicit count
inline constexpr const char* SampleCountSmall = "小さ";
inline constexpr const char* SampleCountLarge = "大き";

}  // namespace qv::msg
