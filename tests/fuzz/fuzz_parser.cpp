// libFuzzer target: the parser and both printed forms on arbitrary text. Any text ends in a
// tree or an EQuvexError; a printed tree parses again or fails with a message. Anything else
// (a crash, a sanitizer report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qvKernel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static qv::TQuvexKernel Kernel;
  const std::string Source(reinterpret_cast<const char*>(Data), Size);
  qv::TQuvexParser& Parser = *Kernel.Parser();
  for (bool WithParen : {true, false}) {
    qv::TSwitchScope WithParenScope(Parser.UseWithParen, WithParen);
    try {
      qv::TNode* Tree = Parser.BuildExprTree(Source);
      std::string Full = Tree->FullForm();
      std::string Input = Tree->InputForm();
      try {
        Parser.BuildExprTree(Input);
      } catch (const qv::EQuvexError&) {
      }
    } catch (const qv::EQuvexError&) {
    }
  }
  Kernel.CollectIfDue();
  return 0;
}
