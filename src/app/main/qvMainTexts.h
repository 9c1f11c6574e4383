// The main window's own texts. Formats with %s and %d are filled by FormatMessage.
#pragma once

namespace qv::mainform {

inline constexpr const char* kUntitled = "Untitle";        // PathName of a document never saved
inline constexpr const char* kCaptionPrefix = "Quvex - ";
inline constexpr const char* kModified = "変更あり";        // status panel 0
inline constexpr const char* kGraphSize = "グラフの大きさ";  // status panel 1, then "W x H"
inline constexpr const char* kCellsInUse = "%d個のセルを使用中";  // status panel 2
inline constexpr const char* kAskSave = "%sは変更されています。保存しますか。";
inline constexpr const char* kAskOverwrite = "%sは既に存在します。\r\n上書きしますか?";
inline constexpr const char* kCompositeLabel = "複合グラフ";
inline constexpr const char* kGraphLabelSuffix = "のグラフ";    // after the kind's name
inline constexpr const char* kCompositeInput = "...";          // the formula of a composite
inline constexpr const char* kUnexpected = "UpdateGraphPageで予期せぬ例外が起こりました。";

// Document dialogs, in the toolkit's filter syntax.
inline constexpr const char* kOpenFilter =
    "Quvex データ (*.QVD *.QVP);;Quvex-Plus3 データ (*.QVP);;すべてのファイル (*)";
inline constexpr const char* kOpenDefaultSuffix = "QVD";
inline constexpr const char* kSaveFilter = "Quvex-Plus3 データ (*.QVP)";
inline constexpr const char* kSaveDefaultSuffix = "QVP";

}  // namespace qv::mainform
