// The format a graph picture is written in: the extension in any letter case, else the filter.
#include <gtest/gtest.h>

#include "qvImageFileType.h"

namespace qv {
namespace {

struct TImageCase {
  const char* Path;
  const char* Filter;
  const char* Written;  // "" when nothing is written
  TExportFormat Format;
};

// The cases show the rule: an offered extension, in any letter case, keeps the path as given and
// decides the format, whatever the filter says. Any other ending, such as ".data" or ".x", is kept
// and the filter's extension is appended after it, so "/p/g.data" becomes "/p/g.data.png". An
// empty filter, the all-files filter "(*)" or an empty path gives no target at all.
TEST(ImageFileType, ExtensionInAnyCaseElseTheFilter) {
  const TImageCase Cases[] = {
      {"/p/g.png", "ビットマップ (*.bmp)", "/p/g.png", TExportFormat::Png},
      {"/p/g.PNG", "GIF (*.gif)", "/p/g.PNG", TExportFormat::Png},
      {"/p/g.Gif", "PNG (*.png)", "/p/g.Gif", TExportFormat::Gif},
      {"/p/g.BMP", "PNG (*.png)", "/p/g.BMP", TExportFormat::Bmp},
      {"/p/g.svg", "PNG (*.png)", "/p/g.svg", TExportFormat::Svg},
      {"/p/g.Pdf", "GIF (*.gif)", "/p/g.Pdf", TExportFormat::Pdf},
      {"/p/export4", "PNG (*.png)", "/p/export4.png", TExportFormat::Png},
      {"/p/export4", "SVG (*.svg)", "/p/export4.svg", TExportFormat::Svg},
      {"/p/export4", "PDF (*.pdf)", "/p/export4.pdf", TExportFormat::Pdf},
      {"/p/g", "GIF (*.gif)", "/p/g.gif", TExportFormat::Gif},
      {"/p/g.data", "PNG (*.png)", "/p/g.data.png", TExportFormat::Png},
      {"/p/g.x", "ビットマップ (*.bmp)", "/p/g.x.bmp", TExportFormat::Bmp},
      {"/p/g.x", "", "", TExportFormat::Png},
      {"/p/g.x", "すべてのファイル (*)", "", TExportFormat::Png},
      {"", "PNG (*.png)", "", TExportFormat::Png},
  };
  for (const TImageCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Path) + " / " + C.Filter);
    const auto Target = ImageTargetOf({QString::fromUtf8(C.Path), QString::fromUtf8(C.Filter)});
    // An empty Written string means no target is expected, and Format is then not checked.
    if (!*C.Written) {
      EXPECT_FALSE(Target.has_value());
      continue;
    }
    // ASSERT rather than EXPECT, because the next two lines dereference Target.
    ASSERT_TRUE(Target.has_value());
    EXPECT_EQ(Target->Path, QString::fromUtf8(C.Written));
    EXPECT_EQ(Target->Format, C.Format);
  }
}

TEST(ImageFileType, EveryOfferedFilterNamesAFormat) {
  // The filters are joined with ";;", the separator Qt file dialogs use, and this list fixes both
  // their text and their order in the dialog.
  const QStringList Filters = ImageFilter().split(QStringLiteral(";;"));
  EXPECT_EQ(Filters, QStringList({QStringLiteral("PNG (*.png)"), QStringLiteral("GIF (*.gif)"),
                                  QStringLiteral("ビットマップ (*.bmp)"), QStringLiteral("SVG (*.svg)"),
                                  QStringLiteral("PDF (*.pdf)")}));
  for (const QString& Filter : Filters) {
    SCOPED_TRACE(Filter.toStdString());
    // A bare "/p/g" with each filter gets that filter's extension, and ImageFilterOf maps the
    // resulting path back to the same filter, so the two functions invert each other.
    EXPECT_TRUE(ImageTargetOf({QStringLiteral("/p/g"), Filter}).has_value());
    // The filter of its own extension is the filter itself.
    EXPECT_EQ(ImageFilterOf(ImageTargetOf({QStringLiteral("/p/g"), Filter})->Path), Filter);
  }
  // An extension that is not offered maps to an empty string.
  EXPECT_EQ(ImageFilterOf(QStringLiteral("/p/g.jpg")), QString());
}

// Separators, control characters, U+2028 and lone surrogates become "_", so "../up" becomes
// ".._up" and then gets "_" in front for its leading dot. The UTF-8 byte budget admits exactly 240
// bytes: 80 kana at 3 bytes fit, 79 kana plus a 4-byte pair make 241 and the pair is dropped, and
// 78 kana plus the pair make 238 and it stays.
TEST(ImageFileType, NodeTextsBecomeFileNames) {
  const QString Kana(100, QChar(0x6CE2));                            // 波: 3 bytes each
  const QString Smile = QString::fromUtf8("\U0001F600");              // a surrogate pair, 4 bytes
  const QString Four = QString::fromUtf8("\U0001F600").repeated(70);  // 4 bytes each
  const struct {
    QString Text, Name;
  } Cases[] = {
      {QStringLiteral("Sin[a x]"), QStringLiteral("Sin[a x]")},
      {QStringLiteral("減衰振動"), QStringLiteral("減衰振動")},
      {QStringLiteral("x/2 + y\\3"), QStringLiteral("x_2 + y_3")},
      {QStringLiteral("a\tb\nc\x7f"), QStringLiteral("a_b_c_")},
      {QString::fromUtf8("a\u2028b"), QStringLiteral("a_b")},
      {QStringLiteral("../up"), QStringLiteral("_.._up")},
      {QStringLiteral(".hidden"), QStringLiteral("_.hidden")},
      {QString(), QStringLiteral("_")},
      {Kana, Kana.left(80)},
      {Kana.left(79) + Smile, Kana.left(79)},            // 237 bytes: the pair no longer fits
      {Kana.left(78) + Smile, Kana.left(78) + Smile},    // 234 + 4 bytes: it does, whole
      {Four, Four.left(2 * 60)},                         // 60 whole pairs, never half of one
      {QStringLiteral("x") + Four, QStringLiteral("x") + Four.left(2 * 59)},
      {QString(QChar(0xD800)) + QStringLiteral("a"), QStringLiteral("_a")},  // a lone surrogate
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text.toStdString());
    EXPECT_EQ(FileNamePart(C.Text, kMaxFileNameBytes), C.Name);
  }
}

// The dialog proposes the graph's name in the type chosen last, PNG the first time.
TEST(ImageFileType, TheRequestNamesTheGraph) {
  const struct {
    const char* Graph;
    const char* LastPath;
    const char* FileName;
    const char* Selected;
  } Cases[] = {
      {"Sin[a x]", "", "Sin[a x].png", "PNG (*.png)"},
      {"Sin[a x]", "/p/old.GIF", "Sin[a x].gif", "GIF (*.gif)"},
      {"1/x", "/p/old.pdf", "1_x.pdf", "PDF (*.pdf)"},
      {"y = 0.5 x", "/p/old.data.png", "y = 0.5 x.png", "PNG (*.png)"},
      {"y", "/p/old.data", "y.png", "PNG (*.png)"},
  };
  // "/p/old.GIF" proposes ".gif" in lower case, "/p/old.data.png" goes by its last extension, an
  // unknown ".data" falls back to PNG, and "1/x" is made a file name through the same "_"
  // replacement.
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.FileName);
    const TFileRequest R = ImageRequest(QStringLiteral("/p"), QString::fromUtf8(C.Graph), QString::fromUtf8(C.LastPath));
    EXPECT_EQ(R.Folder, QStringLiteral("/p"));
    EXPECT_EQ(R.FileName, QString::fromUtf8(C.FileName));
    EXPECT_EQ(R.SelectedFilter, QString::fromUtf8(C.Selected));
    EXPECT_EQ(R.Filter, ImageFilter());
    EXPECT_TRUE(R.DefaultSuffix.isEmpty());  // the chosen filter, not a fixed suffix, completes a bare name
  }
}

}  // namespace
}  // namespace qv
