// libFuzzer target: the document reader on arbitrary bytes. A file is either refused with
// EStreamError or read; what is read must write and read back to the same bytes. Anything else
// (a crash, a sanitizer report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "qvDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  qv::TQuvexDocument Doc;
  try {
    Doc = qv::ReadDocument(Bytes);
  } catch (const qv::EStreamError&) {
    return 0;
  }
  const std::string Written = qv::WriteDocument(Doc);
  if (qv::WriteDocument(qv::ReadDocument(Written)) != Written) std::abort();
  return 0;
}
