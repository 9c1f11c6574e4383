/*
 * Fills message formats by putting the arguments, in order, in place of their "%s" placeholders.
 */
#include "qvDocMessages.h"

namespace qv {

std::string FormatDocMessage(std::string_view Format, std::initializer_list<std::string_view> Args) {
  std::string Out;
  auto Arg = Args.begin();
  for (std::size_t I = 0; I < Format.size(); ++I) {
    if (Format[I] == '%' && I + 1 < Format.size() && Format[I + 1] == 's') {
      // Placeholders beyond the arguments are dropped, and extra arguments are ignored.
      if (Arg != Args.end()) Out.append(*Arg++);
      ++I;
    } else {
      Out += Format[I];
    }
  }
  return Out;
}

}  // namespace qv
