/*
 * Implements the formula subcommand. It parses the arguments, typesets the expression as a
 * TFormulaPicture in the default formula font at the chosen pixel size, and wraps it in a
 * TFormulaView with a margin. It hands that view to TViewExporter, which writes PNG or SVG by the
 * output extension. Usage errors return 2 with the usage text. An empty or oversized formula or a
 * failed export returns 1, and success prints the output path.
 */
#include "cliFormula.h"

#include <filesystem>
#include <iostream>

#include "cliRender.h"
#include "qvExportError.h"
#include "qvFormat.h"
#include "qvFormula.h"
#include "qvFormulaFonts.h"
#include "qvLimits.h"
#include "qvPaintableView.h"
#include "qvStreamData.h"
#include "qvViewExporter.h"

namespace {

using namespace qv;

const char* const kFormulaUsage =
    "使い方: quvex-cli formula [--variant page|form] [--size PX] [--] EXPR -o FILE\n"
    "  式を数式として組版し、PNG または SVG (拡張子で判別) に描く\n"
    "  --variant  page: グラフページの表示 (既定)、form: グラフデータ入力の表示\n"
    "  --size     文字の大きさ (ピクセル、6..200、既定 17)\n";

// Bounds of --size, checked after parsing; 17 is the default.
constexpr int kMinPixelSize = 6;
constexpr int kMaxPixelSize = 200;
constexpr int kMargin = 5;  // white space around the formula, in pixels

// The formula on a white picture with a margin around it.
class TFormulaView : public TPaintableView {
 public:
  // Holds a reference, so Picture must outlive the view; the size is measured once here, not on
  // each paint.
  explicit TFormulaView(const TFormulaPicture& Picture) : FPicture(Picture), FSize(Picture.Size()) {}
  // The margin is added on every side: a 100 x 20 formula gives a 110 x 30 picture.
  QSize ViewSize() const override { return FSize + QSize(2 * kMargin, 2 * kMargin); }
  void PaintView(QPainter& Painter, const QSize&) override {
    FPicture.Paint(Painter, QPoint(kMargin, kMargin));
  }

 private:
  const TFormulaPicture& FPicture;
  QSize FSize;
};

// Every usage error ends with the usage text and status 2.
int Fail(const std::string& Message) {
  std::cerr << Message << '\n' << kFormulaUsage;
  return 2;
}

}  // namespace

int RunFormulaCommand(const std::vector<std::string>& Args) {
  TFormulaVariant Variant = TFormulaVariant::fvGraphPage;
  int PixelSize = 17;
  std::string Expr, OutPath;
  // "--" makes the next word the expression whatever it starts with (-x); options may follow it.
  bool ExprGiven = false, ExprNext = false;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& A = Args[i];
    const bool HasValue = i + 1 < Args.size();
    // OptionsEnded holds only for the word right after "--"; it is reset each turn, so later words
    // are options again, e.g. "-- -x -o f.png" takes -x as the expression.
    const bool OptionsEnded = ExprNext;
    ExprNext = false;
    if (!OptionsEnded && (A == "--help" || A == "-h")) {
      std::cout << kFormulaUsage;
      return 0;
    }
    // A second "--" after an expression is not taken here and is refused below as an unknown
    // argument.
    if (!OptionsEnded && A == "--" && !ExprGiven) {
      ExprNext = true;
    } else if (!OptionsEnded && A == "--variant" && HasValue) {
      const std::string& V = Args[++i];
      if (V == "page") Variant = TFormulaVariant::fvGraphPage;
      else if (V == "form") Variant = TFormulaVariant::fvDataForm;
      else return Fail("--variant は page か form です: " + V);
    } else if (!OptionsEnded && A == "--size" && HasValue) {
      const std::string& V = Args[++i];
      size_t Used = 0;
      try {
        // Used counts the characters stoi read: "12px" stops at 2 of 4 and is refused; a
        // non-number throws, and Used = 0 refuses it as well.
        PixelSize = std::stoi(V, &Used);
      } catch (const std::exception&) {
        Used = 0;
      }
      if (Used != V.size() || PixelSize < kMinPixelSize || PixelSize > kMaxPixelSize)
        return Fail(FormatMessage("--size は %d..%d のピクセル数です: %s",
                                  {std::to_string(kMinPixelSize), std::to_string(kMaxPixelSize), V}));
    } else if (!OptionsEnded && A == "-o" && HasValue) {
      OutPath = Args[++i];
    } else if (!OptionsEnded && A.size() > 1 && A[0] == '-' && A != "-") {
      return Fail("不明な引数です: " + A);
    } else if (!ExprGiven) {
      Expr = A;
      ExprGiven = true;
    } else {
      return Fail("式は1つだけ指定します: " + A);
    }
  }
  if (!ExprGiven) return Fail("式がありません");
  if (OutPath.empty()) return Fail("出力ファイル (-o FILE) がありません");
  // ValidUtf8 changes only invalid bytes, so a difference means the expression is not UTF-8.
  if (ValidUtf8(Expr) != Expr) return Fail("式が UTF-8 ではありません");
  TExportFormat Format;
  const std::string Ext = std::filesystem::path(OutPath).extension().string();
  // FormatFromName also knows pdf, gif and bmp, which this command refuses.
  if (!FormatFromName(Ext, Format) || (Format != TExportFormat::Png && Format != TExportFormat::Svg))
    return Fail("出力の形式が分かりません (.png .svg): " + OutPath);

  const TFormulaPicture Picture(QString::fromStdString(Expr), Variant,
                                DefaultFormulaFont(PixelSize));
  // An empty formula has no size to draw, so it counts as a failed file (1), not as wrong usage.
  if (Picture.IsEmpty()) {
    std::cerr << "表示する式がありません (空か、注釈だけです)\n";
    return 1;
  }
  TFormulaView View(Picture);
  const QSize Size = View.ViewSize();
  // Checked before the export, on the size with margins, so no picture over the image limit is
  // attempted.
  if (Size.width() > limits::kMaxImageSize || Size.height() > limits::kMaxImageSize) {
    std::cerr << FormatMessage("式が大きすぎて画像にできません (%d x %d ピクセル、上限 %d)",
                               {std::to_string(Size.width()), std::to_string(Size.height()),
                                std::to_string(limits::kMaxImageSize)})
              << '\n';
    return 1;
  }
  try {
    TViewExporter(View).SaveToFile(QString::fromStdString(OutPath), Format);
  } catch (const EExportError& E) {
    // The export message may carry bytes from the path, so it is made valid UTF-8.
    std::cerr << ValidUtf8(E.what()) << '\n';
    return 1;
  }
  // Only the written path goes to stdout, so scripts can read it.
  std::cout << OutPath << '\n';
  return 0;
}
