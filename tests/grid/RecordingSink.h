// A sample sink that records what samplers and tracers hand to a series, for tests.
#pragma once

#include <cstddef>
#include <vector>

#include "qvSampleSink.h"

namespace qv::test {

struct TSample {
  double X = 0;
  double Y = 0;
  bool Separator = false;
};

// Stores samples and separators as a series does: a separator after a separator (or on an
// empty sink, where the series stores one) is kept only once.
class TRecordingSink : public TXYSampleSink {
 public:
  bool DisContinue = true;
  std::vector<TSample> Samples;

  int AddXY(double X, double Y) override {
    Samples.push_back({X, Y, false});
    return static_cast<int>(Samples.size()) - 1;
  }
  int AddSeparator() override {
    if (Samples.empty() || !Samples.back().Separator) Samples.push_back({0, 0, true});
    return static_cast<int>(Samples.size()) - 1;
  }
  bool SeparatesAtDiscontinuity() const override { return DisContinue; }

  std::size_t PointCount() const {
    std::size_t N = 0;
    for (const TSample& S : Samples) N += S.Separator ? 0 : 1;
    return N;
  }
  // The pieces between separators, as the series draws them.
  std::vector<std::vector<TSample>> Pieces() const {
    std::vector<std::vector<TSample>> Result(1);
    for (const TSample& S : Samples) {
      if (!S.Separator) Result.back().push_back(S);
      else if (!Result.back().empty()) Result.emplace_back();
    }
    if (Result.back().empty()) Result.pop_back();
    return Result;
  }
};

}  // namespace qv::test
