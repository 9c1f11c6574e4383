#include "qvStackRoots.h"

#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__)
#define QV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ASAN 1
#endif
#endif
#ifdef QV_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace qv {

namespace {

TThreadStack QueryThreadStack() {
  TThreadStack S;
  pthread_attr_t Attr;
  if (pthread_getattr_np(pthread_self(), &Attr) != 0) return S;
  void* Addr = nullptr;
  size_t Size = 0;
  if (pthread_attr_getstack(&Attr, &Addr, &Size) == 0 && Addr != nullptr && Size != 0) {
    S.Low = reinterpret_cast<std::uintptr_t>(Addr);
    S.High = S.Low + Size;
  }
  pthread_attr_destroy(&Attr);
  return S;
}

// An address below every frame of the caller: a local of a frame of its own.
[[gnu::noinline]] std::uintptr_t InnermostAddress() {
  volatile char Here = 0;
  return reinterpret_cast<std::uintptr_t>(&Here);
}

// Stack memory is read whole, the sanitizer's red zones between locals included.
[[gnu::noinline, gnu::no_sanitize_address]] void ScanWords(std::uintptr_t From, std::uintptr_t To,
                                                           std::uintptr_t Low, std::uintptr_t High,
                                                           std::vector<std::uintptr_t>& Words) {
  From = (From + sizeof(std::uintptr_t) - 1) & ~(std::uintptr_t{sizeof(std::uintptr_t)} - 1);
  for (auto* W = reinterpret_cast<const std::uintptr_t*>(From);
       reinterpret_cast<std::uintptr_t>(W) + sizeof(std::uintptr_t) <= To; ++W) {
    std::uintptr_t Value = *W;
    if (Value >= Low && Value < High) Words.push_back(Value);
  }
}

}  // namespace

const TThreadStack& ThisThreadStack() {
  thread_local const TThreadStack Stack = QueryThreadStack();
  return Stack;
}

bool TStackRoots::Reliable() {
#ifdef QV_ASAN
  if (__asan_get_current_fake_stack() != nullptr) return false;
#endif
  return ThisThreadStack().High != 0;
}

[[gnu::noinline]] void TStackRoots::Capture(std::uintptr_t Low, std::uintptr_t High) {
  // The callee-saved registers of the evaluation's frames go into this frame, which lies
  // within the scanned range.
  __builtin_unwind_init();
  FWords.clear();
  ScanWords(InnermostAddress(), ThisThreadStack().High, Low, High, FWords);
  std::sort(FWords.begin(), FWords.end());
  FWords.erase(std::unique(FWords.begin(), FWords.end()), FWords.end());
}

}  // namespace qv
