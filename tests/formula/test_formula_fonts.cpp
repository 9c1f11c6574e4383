// The installed stand-ins for the faces the formula names, and the glyphs formulas need.
#include "FormulaCanvas.h"
#include "qvExprText.h"
#include "qvFormulaFonts.h"

#include <QFontInfo>

using namespace qv;

namespace {

using TFormulaFontsTest = TFormulaCanvas;

TEST(TFormulaFonts, WindowsFacesMapToInstalledOnes) {
  struct TCase {
    const char* Face;
    const char* Installed;
  };
  const TCase Cases[] = {{"Times New Roman", "Liberation Serif"},
                         {"times new roman", "Liberation Serif"},
                         {"Arial", "Liberation Sans"},
                         {"Courier New", "Liberation Mono"},
                         {"MS Gothic", "IPAGothic"},
                         {"Liberation Serif", "Liberation Serif"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Face);
    EXPECT_EQ(InstalledFace(Case.Face), Case.Installed);
    // The stand-in is really installed.
    EXPECT_EQ(QFontInfo(QFont(InstalledFace(Case.Face))).family(), Case.Installed);
  }
}

TEST(TFormulaFonts, SmallFontIsSevenTenthsRounded) {
  for (const int Px : {10, 13, 17, 20}) {
    QFont Font("Liberation Serif");
    Font.setPixelSize(Px);
    EXPECT_EQ(SmallFormulaFont(Font).pixelSize(), int(std::nearbyint(0.7 * Px))) << Px;
  }
}

// Each character a formula shows draws ink inside its box, taken from another face where
// the formula face lacks it.
TEST_F(TFormulaFontsTest, FormulaCharactersRender) {
  // {character, whether some installed face has it}; a character no face has (private use)
  // draws nothing, so ink means a glyph was found.
  struct TCase {
    char16_t Character;
    bool Found;
  };
  const TCase Cases[] = {{u'π', true}, {u'−', true}, {u'×', true}, {u'≤', true}, {u'≥', true},
                         {u'≠', true}, {u'∂', true}, {u'±', true}, {u'Σ', true}, {0xE000, false}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(int(Case.Character));
    Image.fill(Qt::white);
    TExprExtSymbol Box{QChar(Case.Character)};
    Ready(Box);
    Box.Draw(20, 20, evTop, ehLeft);
    EXPECT_EQ(HasInk(20, 20, 20 + Box.Width(), 20 + Box.Height()), Case.Found);
  }
}

}  // namespace
