// Builds stream bytes by hand, from the format's rules, independently of the writer under test.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace qvtest {

class TBytes {
 public:
  TBytes& Raw(std::initializer_list<int> Bytes) {
    for (int B : Bytes) S.push_back(static_cast<char>(B));
    return *this;
  }
  TBytes& Raw(const std::string& Bytes) {
    S += Bytes;
    return *this;
  }
  // One length byte and the bytes (names, vaString data, vaIdent).
  TBytes& Short(const std::string& Text) {
    S.push_back(static_cast<char>(Text.size()));
    S += Text;
    return *this;
  }
  TBytes& U16(unsigned V) { return Raw({static_cast<int>(V & 0xFF), static_cast<int>(V >> 8 & 0xFF)}); }
  TBytes& U32(std::uint32_t V) {
    for (int I = 0; I < 4; ++I) S.push_back(static_cast<char>(V >> (8 * I) & 0xFF));
    return *this;
  }
  TBytes& U64(std::uint64_t V) {
    for (int I = 0; I < 8; ++I) S.push_back(static_cast<char>(V >> (8 * I) & 0xFF));
    return *this;
  }
  // Property name then a value type byte.
  TBytes& Prop(const std::string& Name, int Type) {
    Short(Name);
    return Raw({Type});
  }
  // UTF-16LE of code units.
  TBytes& Wide(std::initializer_list<unsigned> Units) {
    U32(static_cast<std::uint32_t>(Units.size()));
    for (unsigned U : Units) U16(U);
    return *this;
  }
  std::string S;
};

// The 28-byte header of documents of this version: "Quvex-Plus" and "3.45" in UTF-16LE.
inline std::string DocumentHeader() {
  std::string H;
  for (char C : std::string("Quvex-Plus3.45")) {
    H.push_back(C);
    H.push_back('\0');
  }
  return H;
}

}  // namespace qvtest
