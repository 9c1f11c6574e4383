// Every message of the document library, in one place, with the small helper that fills them.
// Each is a format whose "%s" placeholders are filled in order; the comment says when it shows.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qv {

namespace msg {
// Opening a file that is missing, truncated, corrupted or not a document.
inline constexpr const char* CannotRead = "%sが読み取れません";
// Assign between unrelated records: source class, target class.
inline constexpr const char* AssignError = "%s を %s に代入できません";
// Definitions of an opened document that the kernel refused: the list of "definition: reason".
inline constexpr const char* DefinitionsRejected =
    "次の定義は読み込めませんでした (文書には残してあります):\n%s";
// Saving failed: the file and the reason.
inline constexpr const char* CannotWrite = "%sに保存できません: %s";
}  // namespace msg

// Replaces each "%s" of Format by the next argument.
std::string FormatDocMessage(std::string_view Format, std::initializer_list<std::string_view> Args);

}  // namespace qv
