#include "qvTables.h"

#include <algorithm>

#include "qvParser.h"

namespace qv {

namespace {
// Identifiers are ASCII, so ASCII case folding is the whole collation.
int CompareNoCase(const std::string& A, const std::string& B) {
  size_t N = std::min(A.size(), B.size());
  for (size_t i = 0; i < N; ++i) {
    unsigned char CA = static_cast<unsigned char>(A[i]), CB = static_cast<unsigned char>(B[i]);
    if (CA >= 'A' && CA <= 'Z') CA = static_cast<unsigned char>(CA + 32);
    if (CB >= 'A' && CB <= 'Z') CB = static_cast<unsigned char>(CB + 32);
    if (CA != CB) return CA < CB ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}
}  // namespace

int TSymbolTable::Find(const std::string& S, bool& Found) const {
  int Lo = 0, Hi = Count() - 1;
  while (Lo <= Hi) {
    int Mid = (Lo + Hi) / 2;
    int C = CompareNoCase(FItems[Mid].first, S);
    if (C == 0) {
      Found = true;
      return Mid;
    }
    if (C < 0) Lo = Mid + 1; else Hi = Mid - 1;
  }
  Found = false;
  return Lo;
}

int TSymbolTable::AddNode(const std::string& S, TNode* ANode) {
  bool Found;
  int I = Find(S, Found);
  if (!Found) FItems.insert(FItems.begin() + I, {S, ANode});
  return I;
}

TNode* TSymbolTable::LookFor(const std::string& S) const {
  bool Found;
  int I = Find(S, Found);
  return Found ? FItems[I].second : nullptr;
}

void TBindTableStack::PushOwned(TBindTable* Table) {
  Table->FOwned = true;
  Link(Table);
}

void TBindTableStack::Pop() {
  TBindTable* T = FTop;
  if (!T) return;
  FTop = T->FNext;
  if (T->FOwned) delete T;
}

void TBindTableStack::Clear() {
  while (FTop) Pop();
}

void TBindTableStack::Unlink(TBindTable* Table) {
  // Scopes end in reverse order of their start; owned tables left above a scope by a caller
  // that failed to pop are released with it.
  while (FTop && FTop != Table) Pop();
  if (FTop == Table) FTop = Table->FNext;
}

TBindingScope::TBindingScope(TNode* Param, const TRealList* List) : FTable(Param, List) {
  GContext->BindStack().Link(&FTable);
}

TBindingScope::~TBindingScope() { GContext->BindStack().Unlink(&FTable); }

}  // namespace qv
