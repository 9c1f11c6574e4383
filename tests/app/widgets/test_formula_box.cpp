// TFormulaBox: the formula library's picture in a box 10 pixels larger, its font, colour,
// variant and background.
#include <QImage>
#include <algorithm>
#include <vector>
#include <QPalette>

#include <gtest/gtest.h>

#include "qvFormulaBox.h"
#include "qvFormulaFonts.h"

namespace qv {
namespace {

// The box of a formula: the picture of the same text, variant, font and colour, plus 5 pixels
// on every side.
QSize ExpectedHint(const TFormulaBox& Box, const QString& Text, TFormulaVariant Variant) {
  // The expected picture is built from the box's current font and colour, so any font change made
  // before a call is measured too.
  const TFormulaPicture Picture(Text, Variant, Box.font(), Box.Color());
  // The picture's size depends on the vertical logical DPI; the 10 pixels are the box's 5-pixel
  // margin on each side.
  return Picture.Size(Box.logicalDpiY()) + QSize(10, 10);
}

TEST(FormulaBox, StartsBlueInThirteenPointTimes) {
  TFormulaBox Box;
  EXPECT_EQ(Box.font().family(), InstalledFace("Times New Roman"));
  EXPECT_EQ(Box.font().pointSize(), 13);
  EXPECT_EQ(Box.Color(), QColor(Qt::blue));
  EXPECT_EQ(Box.Variant(), TFormulaVariant::fvGraphPage);
  EXPECT_FALSE(Box.Transparent());
  EXPECT_TRUE(Box.Picture().IsEmpty());
  // With no text the picture is empty, so the hint is the bare margin: 0 + 10 by 0 + 10.
  EXPECT_EQ(Box.sizeHint(), QSize(10, 10));
}

TEST(FormulaBox, SizeHintIsTheFormulaPlusTen) {
  const char* Texts[] = {"x", "x^2-2x y+y^2", "Sin[x]/(1+x^2)", "Sqrt[x^2+y^2]", "{Cos[t], Sin[t], t}"};
  TFormulaBox Box;
  for (const char* Text : Texts) {
    SCOPED_TRACE(Text);
    Box.SetText(QString::fromUtf8(Text));
    EXPECT_FALSE(Box.Picture().IsEmpty());
    EXPECT_EQ(Box.sizeHint(), ExpectedHint(Box, Box.Text(), TFormulaVariant::fvGraphPage));
    EXPECT_GT(Box.sizeHint().width(), 10);
    // adjustSize takes the hint as the widget's size, so the size checks below see the same value
    // as sizeHint.
    Box.adjustSize();
    EXPECT_EQ(Box.size(), Box.sizeHint());
  }
}

TEST(FormulaBox, FontAndVariantRemeasure) {
  TFormulaBox Box;
  Box.SetText("Sum[i, {i, n}]");
  const QSize GraphPage = Box.sizeHint();
  Box.SetVariant(TFormulaVariant::fvDataForm);
  EXPECT_EQ(Box.sizeHint(), ExpectedHint(Box, Box.Text(), TFormulaVariant::fvDataForm));
  // The same text in the data-form variant must measure differently from the graph-page size saved
  // above.
  EXPECT_NE(Box.sizeHint(), GraphPage) << "the data form shows the sum's limits above and below";
  QFont Larger = Box.font();
  Larger.setPointSize(26);
  // Taken after the variant change, so the 26-point comparison isolates the font change alone.
  const QSize Before = Box.sizeHint();
  Box.setFont(Larger);
  EXPECT_GT(Box.sizeHint().width(), Before.width());
  EXPECT_GT(Box.sizeHint().height(), Before.height());
  EXPECT_EQ(Box.sizeHint(), ExpectedHint(Box, Box.Text(), TFormulaVariant::fvDataForm));
}

// Pixels of Colour in Image, and how many of them lie inside Area.
struct TColourCount {
  int All = 0, Inside = 0;
};

TColourCount CountColour(const QImage& Image, QRgb Colour, const QRect& Area) {
  TColourCount Count;
  // Scans every pixel and compares the exact RGB value, so antialiased edges in other shades are
  // not counted.
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (Image.pixel(X, Y) == Colour) {
        ++Count.All;
        // The bool from contains adds 0 or 1.
        Count.Inside += Area.contains(X, Y);
      }
  return Count;
}

TEST(FormulaBox, PaintsTheFormulaAtFivePixelsOnWhite) {
  TFormulaBox Box;
  Box.SetText("x^2 + 1");
  Box.adjustSize();
  const QImage Shot = Box.grab().toImage();
  // Both opposite corners lie in the margin, so white there shows the box fills its background
  // when not transparent.
  EXPECT_EQ(Shot.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(Shot.pixel(Box.width() - 1, Box.height() - 1), qRgb(255, 255, 255));
  // The formula's rectangle starts at (5, 5), inside the margin, with the picture's own size.
  const QRect Formula(QPoint(5, 5), Box.Picture().Size(Box.logicalDpiY()));
  const TColourCount Blue = CountColour(Shot, qRgb(0, 0, 255), Formula);
  EXPECT_GT(Blue.All, 0);
  // Every blue pixel in the shot must fall inside that rectangle, so nothing is drawn in the
  // margin.
  EXPECT_EQ(Blue.Inside, Blue.All);

  Box.SetColor(QColor(200, 0, 0));
  const QImage Red = Box.grab().toImage();
  // After SetColor no pure blue may remain anywhere in the formula rectangle; red must now appear
  // inside it.
  EXPECT_EQ(CountColour(Red, qRgb(0, 0, 255), Formula).All, 0);
  EXPECT_GT(CountColour(Red, qRgb(200, 0, 0), Formula).Inside, 0);
}

// Several formulas (a composite folder's members) stand in a row, each where its own picture
// would be, with the spacing between them; empty texts take no place.
TEST(FormulaBox, SeveralFormulasStandInARow) {
  TFormulaBox Box;
  const QStringList Texts{"x^2 + y^2 == 9", "", "x/y == 2", "Sin[x]"};
  Box.SetTexts(Texts);
  // The empty second text is dropped, leaving three texts, and Text joins them with newlines.
  EXPECT_EQ(Box.Texts(), (QStringList{"x^2 + y^2 == 9", "x/y == 2", "Sin[x]"}));
  EXPECT_EQ(Box.Text(), "x^2 + y^2 == 9\nx/y == 2\nSin[x]");
  const int Dpi = Box.logicalDpiY();
  std::vector<QSize> Sizes;
  for (const QString& Text : Box.Texts()) Sizes.push_back(ExpectedHint(Box, Text, Box.Variant()) - QSize(10, 10));
  // Scales kSpacing from 96 dpi, adding 48 (half of 96) to round to the nearest pixel. For
  // example, 7 at 120 dpi gives (840 + 48) / 96 = 9, since 8.75 rounds up.
  const int Spacing = (TFormulaBox::kSpacing * Dpi + 48) / 96;
  const int Tallest = std::max({Sizes[0].height(), Sizes[1].height(), Sizes[2].height()});
  // Three formulas have two gaps between them, and the row is as tall as the tallest formula; the
  // 10-pixel margin is added to both width and height.
  EXPECT_EQ(Box.sizeHint(), QSize(Sizes[0].width() + Sizes[1].width() + Sizes[2].width() + 2 * Spacing + 10, Tallest + 10));
  Box.adjustSize();
  const QImage Shot = Box.grab().toImage();
  // Each formula has ink inside its own place and the gaps between them are white.
  int X = 5;
  for (const QSize& Size : Sizes) {
    // Shorter formulas are centred vertically within the tallest one's height.
    const QRect Place(QPoint(X, 5 + (Tallest - Size.height()) / 2), Size);
    EXPECT_GT(CountColour(Shot, qRgb(0, 0, 255), Place).Inside, 0) << X;
    // right() is the last pixel column (left + width − 1). The gap therefore runs from one pixel
    // past the place for Spacing − 3 columns, leaving one pixel after the place and two before the
    // next place unchecked.
    const QRect Gap(Place.right() + 2, 0, Spacing - 3, Box.height());
    // For the last formula, X + width equals the box's width minus 5, so its gap would fall in the
    // right margin and is skipped.
    if (X + Size.width() < Box.width() - 5) {
      EXPECT_EQ(CountColour(Shot, qRgb(0, 0, 255), Gap).Inside, 0) << X;
    }
    X += Size.width() + Spacing;
  }
  // An empty list brings the box back to the 10×10 hint of a new box.
  Box.SetTexts({});
  EXPECT_EQ(Box.sizeHint(), QSize(10, 10));
  EXPECT_TRUE(Box.Picture().IsEmpty());
}

TEST(FormulaBox, TransparentBoxShowsItsParent) {
  QWidget Parent;
  // The parent paints its palette's Window colour behind its children.
  Parent.setAutoFillBackground(true);
  QPalette Green = Parent.palette();
  Green.setColor(QPalette::Window, QColor(0, 160, 0));
  Parent.setPalette(Green);
  Parent.resize(200, 100);
  // Parent owns Box through Qt's parent–child link, so Box is destroyed with Parent.
  TFormulaBox* Box = new TFormulaBox(&Parent);
  Box->SetText("a+b");
  Box->adjustSize();
  // (1, 1) lies in the box's top-left margin, where the box itself paints white.
  EXPECT_EQ(Parent.grab().toImage().pixel(1, 1), qRgb(255, 255, 255));
  Box->SetTransparent(true);
  // Once transparent, the parent's green shows through the same pixel.
  EXPECT_EQ(Parent.grab().toImage().pixel(1, 1), qRgb(0, 160, 0));
}

}  // namespace
}  // namespace qv
