// What the graph edit dialog's controls show for stored values and store for positions, and the
// colour picker with its palette popup.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <numbers>

#include "qvColorPickButton.h"
#include "qvColorMaps.h"
#include "qvGraphEditValues.h"

using namespace qv;

namespace {

// A slider transparency, the alpha it stores, and the transparency shown for that alpha.
struct TTransparencyCase {
  int Transparency;
  int FillAlpha;  // stored
  int Shown;      // the transparency shown for that alpha
};

TEST(GraphEditValues, TransparencyToFillAlpha) {
  // trunc((100 - t) * 2.55f): the single-precision factor is just below 2.55.
  const TTransparencyCase Cases[] = {
      {0, 254, 0}, {40, 152, 40}, {100, 0, 100}, {50, 127, 50}, {20, 203, 20}, {1, 252, 1}, {99, 2, 99},
  };
  // Every slider position must read back from its own alpha. For example, 1 stores trunc(99 *
  // 2.55f) = 252, and 50 stores 127.
  for (int T = 0; T <= TransparencyMax; ++T)
    EXPECT_EQ(TransparencyOfFillAlpha(FillAlphaOfTransparency(T)), T) << "every position reads back: " << T;
  for (const TTransparencyCase& C : Cases) {
    EXPECT_EQ(FillAlphaOfTransparency(C.Transparency), C.FillAlpha) << C.Transparency;
    EXPECT_EQ(TransparencyOfFillAlpha(C.FillAlpha), C.Shown) << C.FillAlpha;
  }
  // 255 is beyond what position 0 stores, and it reads as 0.
  EXPECT_EQ(TransparencyOfFillAlpha(255), 0) << "an opaque series shows no transparency";
  // Positions are bounded first: -5 acts as 0 and stores 254, and 150 acts as 100 and stores 0.
  EXPECT_EQ(FillAlphaOfTransparency(-5), 254) << "positions outside the track bar are bounded";
  EXPECT_EQ(FillAlphaOfTransparency(150), 0);
}

struct TWidthCase {
  int Position;
  float Thickness;
};

TEST(GraphEditValues, WidthPositions) {
  // Position p is (p + 1) / 4 pt, for example 3 gives 1.0 and 30 gives 7.75, and each of these
  // widths reads back as its position.
  const TWidthCase Cases[] = {{0, 0.25f}, {3, 1.0f}, {5, 1.5f}, {30, 7.75f}};
  for (const TWidthCase& C : Cases) {
    EXPECT_FLOAT_EQ(ThicknessOfPosition(C.Position), C.Thickness) << C.Position;
    EXPECT_EQ(PositionOfThickness(C.Thickness), C.Position) << C.Thickness;
  }
  // Widths between quarter points show the position below; widths off the bar are bounded.
  EXPECT_EQ(PositionOfThickness(0.3f), 0);
  // 1.2 lies between 1.0 (position 3) and 1.25 (position 4), so it shows position 3. 0.3 and 0.0
  // both show position 0.
  EXPECT_EQ(PositionOfThickness(1.2f), 3);
  EXPECT_EQ(PositionOfThickness(0.0f), 0);
  EXPECT_EQ(PositionOfThickness(100.0f), WidthPositionMax);
  // Captions drop trailing zeros and end in " pt".
  EXPECT_EQ(ThicknessCaption(1.5f), QStringLiteral("1.5 pt"));
  EXPECT_EQ(ThicknessCaption(0.25f), QStringLiteral("0.25 pt"));
}

struct TAxisTextCase {
  double Value;
  TAxisScale Scale;
  const char* Text;
};

TEST(GraphEditValues, AxisValueTexts) {
  // The default locale is global, so it is set to C here to make '.' the decimal separator.
  QLocale::setDefault(QLocale::c());
  // A value on a π scale shows as a multiple of π, so 2π gives "2" and -π/2 gives "-0.5". A
  // percent value is shown unscaled. Each text must parse back to its value.
  const TAxisTextCase Cases[] = {
      {2 * std::numbers::pi, asPi, "2"},  {-std::numbers::pi / 2, asPi, "-0.5"}, {0.1, asNormal, "0.1"},
      {1e-7, asNormal, "1e-07"},          {12.5, asPercent, "12.5"},            {1000, asLog, "1000"},
  };
  for (const TAxisTextCase& C : Cases) {
    EXPECT_EQ(AxisValueText(C.Value, C.Scale), QString::fromUtf8(C.Text)) << C.Text;
    const std::optional<double> Back = ParseAxisValue(QString::fromUtf8(C.Text), C.Scale);
    ASSERT_TRUE(Back.has_value()) << C.Text;
    EXPECT_DOUBLE_EQ(*Back, C.Value) << C.Text;
  }
  // Empty text, letters, a doubled point, infinity, NaN and an out-of-range exponent all give no
  // value.
  for (const char* Bad : {"", "abc", "1..2", "inf", "nan", "1e999"})
    EXPECT_FALSE(ParseAxisValue(QString::fromUtf8(Bad), asNormal).has_value()) << Bad;
}

TEST(GraphEditValues, LocaleDecimalCommaIsRead) {
  // With a German default, both "2,5" and the C form "2.5" are read, and output uses the comma.
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(ParseAxisValue(QStringLiteral("2,5"), asNormal), 2.5);
  EXPECT_EQ(ParseAxisValue(QStringLiteral("2.5"), asNormal), 2.5) << "the C form is taken too";
  EXPECT_EQ(AxisValueText(2.5, asNormal), QStringLiteral("2,5"));
  // The C default is restored because QLocale::setDefault lasts for the whole process. The EXPECTs
  // above do not abort, so this line always runs.
  QLocale::setDefault(QLocale::c());
}

TEST(GraphEditValues, DialogFontKeepsNameSizeStyleAndColour) {
  TQPFont Font;
  Font.SetColor(clRed);
  QFont Chosen(QStringLiteral("Liberation Serif"));
  Chosen.setPointSize(21);
  Chosen.setBold(true);
  Chosen.setUnderline(true);
  // The name, point size and the bold and underline flags are copied from the QFont. The colour
  // already on the font is kept, since a QFont carries no colour.
  AssignDialogFont(Font, Chosen);
  EXPECT_EQ(Font.Name(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(Font.Size(), 21);
  EXPECT_EQ(Font.Style(), fsBold | fsUnderline);
  EXPECT_EQ(Font.Color(), clRed);
  const QFont Shown = ToDialogFont(Font);
  EXPECT_EQ(Shown.pointSize(), 21);
  EXPECT_TRUE(Shown.bold());
  EXPECT_FALSE(Shown.italic());
}

// ---- colour picker ---------------------------------------------------------------------------

struct TPaletteCase {
  // A palette cell with its expected caption and RGB parts.
  int Cell;
  const char* Name;
  int Red, Green, Blue;
};

TEST(ColorPicker, PaletteCells) {
  const TPaletteCase Cases[] = {
      {0, "黒", 0, 0, 0},          {1, "茶", 153, 51, 0},        {7, "80% 灰色", 51, 51, 51},
      {16, "赤", 255, 0, 0},       {23, "40% 灰色", 150, 150, 150}, {31, "25% 灰色", 192, 192, 192},
      {38, "ラベンダー", 204, 153, 255}, {39, "白", 255, 255, 255},
  };
  for (const TPaletteCase& C : Cases) {
    // Each cell must give its caption and colour, and the colour must map back to the same cell.
    EXPECT_STREQ(PaletteColor(C.Cell).Name, C.Name) << C.Cell;
    EXPECT_EQ(PaletteColor(C.Cell).Color, RgbColor(C.Red, C.Green, C.Blue)) << C.Cell;
    EXPECT_EQ(PaletteCellOf(RgbColor(C.Red, C.Green, C.Blue)), C.Cell) << C.Cell;
  }
  // A colour that is in no cell gives -1.
  EXPECT_EQ(PaletteCellOf(RgbColor(1, 2, 3)), -1);
  EXPECT_EQ(PaletteCellOf(clBtnFace), -1) << "a system colour is in no cell";
}

TEST(ColorPicker, PopupGeometry) {
  TColorPopup Popup(clRed);
  // The sizes fit a grid of 8 columns and 5 rows of 18-pixel cells inside a 4-pixel margin: 4 + 8
  // * 18 + 4 = 152 and 4 + 5 * 18 + 4 = 98.
  EXPECT_EQ(Popup.size(), QSize(152, 98));
  EXPECT_EQ(Popup.SelectedCell(), PaletteCellOf(clRed));
  const struct {
    QPoint At;
    int Cell;
  } Cases[] = {{{4, 4}, 0}, {{21, 21}, 0}, {{22, 4}, 1}, {{147, 93}, 39}, {{2, 50}, -1}, {{149, 50}, -1}, {{50, 95}, -1}};
  for (const auto& C : Cases) EXPECT_EQ(TColorPopup::CellAt(C.At), C.Cell) << C.At.x() << "," << C.At.y();
  // Cell 9 is row 1, column 1, so it starts at 4 + 18 = 22 on both axes.
  EXPECT_EQ(TColorPopup::CellRect(9), QRect(22, 22, 18, 18));
  EXPECT_EQ(TColorPopup(RgbColor(1, 2, 3)).SelectedCell(), -1) << "a colour outside the palette selects no cell";
}

// Keys move the hover inside the grid, Enter or Space choose it, Esc chooses nothing; releasing
// the mouse over a cell chooses it, in the margin or outside nothing is chosen.
TEST(ColorPicker, PopupChoices) {
  using TKeys = std::vector<Qt::Key>;
  // Builds an action that sends the keys to the popup in order.
  const auto Keys = [](TKeys List) {
    return [List](TColorPopup* Popup) {
      for (Qt::Key Key : List) QTest::keyClick(Popup, Key);
    };
  };
  // The mouse is moved first so that the hover is over the release point when the button is
  // released.
  const auto Release = [](QPoint At) {
    return [At](TColorPopup* Popup) {
      QTest::mouseMove(Popup, At);
      QTest::mouseRelease(Popup, Qt::LeftButton, {}, At);
    };
  };
  struct TChoiceCase {
    const char* Name;
    std::function<void(TColorPopup*)> Act;
    int Chosen;  // cell, -1 for none
  };
  // Keys start from cell 0, the cell holding black. Down twice moves two rows of 8 to cell 16.
  // Left and up at cell 0 stay there. (30, 30) lies in cell 9.
  const TChoiceCase Cases[] = {
      {"right then enter", Keys({Qt::Key_Right, Qt::Key_Return}), 1},
      {"down twice then space", Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}), 16},
      {"left stays in the grid", Keys({Qt::Key_Left, Qt::Key_Up, Qt::Key_Return}), 0},
      {"escape", Keys({Qt::Key_Right, Qt::Key_Escape}), -1},
      {"release on cell 9", Release({30, 30}), 9},
      {"release in the margin", Release({1, 1}), -1},
      {"release outside", Release({300, 300}), -1},
  };
  for (const TChoiceCase& C : Cases) {
    // A fresh button for each case means no hover or popup carries over between cases.
    TColorPickButton Button;
    // Black is both the starting cell and the colour the button must keep when nothing is chosen.
    Button.SetSelectedColor(clBlack);
    QSignalSpy Selected(&Button, &TColorPickButton::ColorSelected);
    Button.show();
    // Clicking the button opens the popup as a child of the button, which is how findChild locates
    // it.
    Button.click();
    auto* Popup = Button.findChild<TColorPopup*>();
    ASSERT_NE(Popup, nullptr) << C.Name;
    EXPECT_TRUE(Popup->isVisible());
    C.Act(Popup);
    // The popup closes in every case, whether or not a colour was chosen.
    EXPECT_FALSE(Popup->isVisible()) << C.Name;
    // The signal fires exactly once for a choice and never when nothing is chosen.
    EXPECT_EQ(Selected.count(), C.Chosen < 0 ? 0 : 1) << C.Name;
    EXPECT_EQ(Button.SelectedColor(), C.Chosen < 0 ? clBlack : PaletteColor(C.Chosen).Color) << C.Name;
  }
}

TEST(ColorPicker, ButtonSizeAndSwatch) {
  TColorPickButton Button;
  EXPECT_EQ(Button.size(), QSize(45, 21));
  Button.SetSelectedColor(clRed);
  const QImage Shot = Button.grab().toImage();
  // The alpha byte is masked off, so only the RGB of a point inside the swatch is compared.
  EXPECT_EQ(Shot.pixel(12, 10) & 0xFFFFFFu, 0xFF0000u) << "the swatch shows the colour";
}

}  // namespace
