// The ratio-to-percent conversion of the 3D box, the small pictures of the dialog, and a
// picture of every page with every text in full.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <cmath>
#include <limits>

#include "OptionFormFixture.h"
#include "qvRatioPercent.h"
#include "qvColorMaps.h"
#include "qvOptionPictures.h"

namespace qv::test {
namespace {

// AspectPercent rounds ratio × 100 to the nearest whole percent and keeps the result within
// 1..400. Zero, negative and NaN ratios give 1, and very large or infinite ratios give 400.
TEST(AspectPercent, RoundsToTheNearestPercentWithinTheOfferedRange) {
  struct TCase {
    double Ratio;
    int Percent;
  };
  const TCase Cases[] = {
      {0.29, 29},  // 0.29 × 100 = 28.999999999999996: truncation would show 28
      {0.57, 57},  // 56.99999999999999
      {0.4, 40},   {2.5, 250},  {0.01, 1},   {4.0, 400},  {0.125, 13},  // halves away from zero
      {0.004, 1},  {0.0, 1},    {-3.0, 1},   {4.5, 400},  {1e300, 400},
      {std::numeric_limits<double>::quiet_NaN(), 1}, {std::numeric_limits<double>::infinity(), 400},
  };
  for (const TCase& C : Cases) EXPECT_EQ(AspectPercent(C.Ratio), C.Percent) << C.Ratio;
  // Every percentage the dialog offers comes back from its ratio.
  for (int Percent = limits::kMinAspectPercent; Percent <= limits::kMaxAspectPercent; ++Percent)
    ASSERT_EQ(AspectPercent(AspectRatioOfPercent(Percent)), Percent);
  // These are compared with ==, so each result must be the very double that the literal 2.5 or
  // 0.29 gives.
  EXPECT_EQ(AspectRatioOfPercent(250), 2.5);
  EXPECT_EQ(AspectRatioOfPercent(29), 0.29);
}

// For 0.29, 0.57 and 0.4, lround gives 29, 57 and 40, where truncation would give 28, 56 and 40.
TEST(AspectPercent, TheDialogShowsAStoredRatioAsItsRoundedPercent) {
  for (double Ratio : {0.29, 0.57, 0.4}) {
    TPlot2DSetting S2;
    TPlot3DSetting S3;
    S3.Graph3DAspectRatio = Ratio;
    bool Paren = true;
    TQuvexOptionForm Form(S2, S3, Paren, {});
    EXPECT_EQ(Form.findChild<QSpinBox*>(QStringLiteral("AspectRatioEdit"))->value(), std::lround(Ratio * 100)) << Ratio;
    EXPECT_EQ(S3.Graph3DAspectRatio, Ratio);  // showing it does not write it
  }
}

TEST(OptionPictures, PenHatchAndGradationPictures) {
  const QImage Dash = PenPicture(clBlue, psDash, 1, {40, 9}).toImage();
  int Drawn = 0;
  // Counts blue pixels on the middle row from x = 2 to 37, which is 36 pixels. A count strictly
  // between 10 and 36 means there are both dashes and gaps.
  for (int X = 2; X < 38; ++X) Drawn += Dash.pixelColor(X, 4) == QColor(Qt::blue);
  EXPECT_GT(Drawn, 10);  // dashes ...
  EXPECT_LT(Drawn, 36);  // ... with gaps
  // A 1-pixel pen through the middle of a 9-pixel-high picture leaves the top row transparent.
  EXPECT_EQ(qAlpha(Dash.pixel(20, 0)), 0);
  // A 5-pixel pen centred on row 4 covers rows 2 and 6.
  const QImage Thick = PenPicture(clRed, psSolid, 5, {40, 9}).toImage();
  EXPECT_EQ(Thick.pixelColor(20, 2), QColor(Qt::red));
  EXPECT_EQ(Thick.pixelColor(20, 6), QColor(Qt::red));

  // A horizontal hatch: whole rows of the colour, other rows white.
  const QImage Hatch = HatchPicture(bsHorizontal, clGreen, {32, 32}).toImage();
  int ColouredRows = 0;
  // Rows 1 to 30 must each be uniform between x = 1 and x = 30. Counting the rows in clGreen,
  // which is QColor(0, 0x80, 0), the count must lie strictly between 0 and 30, so there are both
  // hatch rows and gaps.
  for (int Y = 1; Y < 31; ++Y) {
    const QColor Left = Hatch.pixelColor(1, Y);
    EXPECT_EQ(Hatch.pixelColor(30, Y), Left) << Y;
    ColouredRows += Left == QColor(0, 0x80, 0);
  }
  EXPECT_GT(ColouredRows, 0);
  EXPECT_LT(ColouredRows, 30);

  // Three colours across 30 pixels give three 10-pixel bands, sampled at x = 5, 15 and 25. clLime
  // must come out as Qt::green.
  const QImage Bands = GradationPicture({clRed, clLime, clBlue}, {30, 10}).toImage();
  EXPECT_EQ(Bands.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(Bands.pixelColor(15, 5), QColor(Qt::green));
  EXPECT_EQ(Bands.pixelColor(25, 5), QColor(Qt::blue));
}

// A label or button whose text does not fit is drawn cut off.
void ExpectTextsFit(const QWidget& Page) {
  // Only visible controls with text are checked, so controls hidden on other pages are skipped. A
  // control narrower than its minimum size hint would cut its text.
  for (const QLabel* L : Page.findChildren<QLabel*>()) {
    if (L->isVisible() && !L->text().isEmpty()) {
      EXPECT_GE(L->width(), L->minimumSizeHint().width()) << L->text().toStdString();
    }
  }
  for (const QAbstractButton* B : Page.findChildren<QAbstractButton*>()) {
    if (B->isVisible() && !B->text().isEmpty()) {
      EXPECT_GE(B->width(), B->minimumSizeHint().width()) << B->text().toStdString();
    }
  }
}

TEST_F(OptionFormTest, PicturesOfEveryPageShowEveryTextInFull) {
  // These settings show the optional controls: the line editor (type 0), the pattern combo (type
  // 2), the enabled contour colour buttons (type 3) and the enabled colour map. Choosing row 0
  // enables the line editor's Change button.
  S2.SetUserLineType(0);
  S2.InnerDrawType = 2;
  S2.ContourDrawType = 3;
  S3.SetSurfacePaintModes(0, static_cast<std::uint8_t>(TBGLGraphPaintMode::gpmColorMap));
  TQuvexOptionForm F(S2, S3, UseWithParen, Dialogs());
  // The form is shown so that layouts give real widths and isVisible is true for the controls of
  // the current page.
  F.show();
  F.findChild<QListWidget*>(QStringLiteral("LineList"))->setCurrentRow(0);
  struct TPage {
    QTabWidget* Outer;
    int Inner;
    const char* File;
  };
  QTabWidget* P2 = F.Pages2D();
  QTabWidget* P3 = F.Pages3D();
  // A null Outer means the outer tab index itself is set; index 2 is the general page.
  const TPage Pages[] = {
      {P2, 0, "quvex-options-2d-graph.png"},   {P2, 1, "quvex-options-2d-lines.png"},
      {P2, 2, "quvex-options-2d-markers.png"}, {P2, 3, "quvex-options-2d-contours.png"},
      {P2, 4, "quvex-options-2d-regions.png"}, {P2, 5, "quvex-options-2d-samples.png"},
      {P3, 0, "quvex-options-3d-viewer.png"},  {P3, 1, "quvex-options-3d-graph.png"},
      {P3, 2, "quvex-options-3d-surfaces.png"}, {P3, 3, "quvex-options-3d-samples.png"},
      {nullptr, 2, "quvex-options-general.png"},
  };
  for (const TPage& Page : Pages) {
    SCOPED_TRACE(Page.File);
    if (Page.Outer) {
      F.Pages()->setCurrentWidget(Page.Outer);
      Page.Outer->setCurrentIndex(Page.Inner);
    } else {
      F.Pages()->setCurrentIndex(Page.Inner);
    }
    // Pending layout and paint events are handled before the widths are measured and the form is
    // grabbed.
    QApplication::processEvents();
    ExpectTextsFit(F);
    const QImage Picture = F.grab().toImage();
    ASSERT_FALSE(Picture.isNull());
    EXPECT_TRUE(Picture.save(QDir::temp().filePath(QString::fromLatin1(Page.File))));
  }
}

}  // namespace
}  // namespace qv::test
