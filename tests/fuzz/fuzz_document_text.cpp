// libFuzzer target: the textual component form. Text that parses converts to text that parses
// to the same component.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "qvStreamData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  qv::TStreamComponent C;
  try {
    C = qv::TextToComponent(std::string_view(reinterpret_cast<const char*>(Data), Size));
  } catch (const qv::EStreamError&) {
    return 0;
  }
  std::string Text;
  try {
    Text = qv::ComponentToText(C);
  } catch (const qv::EStreamError&) {
    return 0;  // names longer than a stream can hold
  }
  if (qv::ComponentToText(qv::TextToComponent(Text)) != Text) std::abort();
  return 0;
}
