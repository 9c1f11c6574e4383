// The formula display as the data form's live preview uses it: on every key press the input
// is parsed, measured and drawn again. Targets: a typical formula (a fraction with a root and
// a sum) under 0.2 ms, a 200-term polynomial under 5 ms.
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "qvFormula.h"
#include "qvFormulaFonts.h"

namespace {

QString Polynomial(int Terms) {
  QString Text = "1";
  for (int I = 1; I < Terms; ++I) Text += QString(" + %1 x^%2").arg(I).arg(I);
  return Text;
}

// Parse, measure and draw Text into a preview-sized image, as one key press does.
void Redraw(benchmark::State& State, const QString& Text) {
  QImage Image(1200, 200, QImage::Format_RGB32);
  const QFont Font = qv::DefaultFormulaFont(17);
  for (auto _ : State) {
    Image.fill(Qt::white);
    const qv::TFormulaPicture Picture(Text, qv::TFormulaVariant::fvDataForm, Font, Qt::blue);
    benchmark::DoNotOptimize(Picture.Size());
    QPainter Painter(&Image);
    Picture.Paint(Painter, QPoint(5, 5));
  }
}

void BM_FormulaTypical(benchmark::State& State) {
  Redraw(State, "Sqrt[x^2 + 1]/(2 a) + Sum[1/k^2, {k, 1, n}]");
}
BENCHMARK(BM_FormulaTypical)->Unit(benchmark::kMillisecond);

void BM_FormulaPolynomial200(benchmark::State& State) { Redraw(State, Polynomial(200)); }
BENCHMARK(BM_FormulaPolynomial200)->Unit(benchmark::kMillisecond);

// Parsing alone, the part that grows with the text.
void BM_FormulaParseOnly200(benchmark::State& State) {
  const QString Text = Polynomial(200);
  for (auto _ : State)
    benchmark::DoNotOptimize(qv::BuildFormula(Text, qv::TFormulaVariant::fvDataForm));
}
BENCHMARK(BM_FormulaParseOnly200)->Unit(benchmark::kMillisecond);

}  // namespace
