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

TEST(ImageFileType, ExtensionInAnyCaseElseTheFilter) {
  const TImageCase Cases[] = {
      {"/p/g.png", "ビットマップ (*.bmp)", "/p/g.png", TExportFormat::Png},
      {"/p/g.PNG", "GIF (*.gif)", "/p/g.PNG", TExportFormat::Png},
      {"/p/g.Gif", "PNG (*.png)", "/p/g.Gif", TExportFormat::Gif},
      {"/p/g.BMP", "PNG (*.png)", "/p/g.BMP", TExportFormat::Bmp},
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
    if (!*C.Written) {
      EXPECT_FALSE(Target.has_value());
      continue;
    }
    ASSERT_TRUE(Target.has_value());
    EXPECT_EQ(Target->Path, QString::fromUtf8(C.Written));
    EXPECT_EQ(Target->Format, C.Format);
  }
}

TEST(ImageFileType, EveryOfferedFilterNamesAFormat) {
  for (const QString& Filter : QString::fromUtf8(kImageFilter).split(QStringLiteral(";;"))) {
    SCOPED_TRACE(Filter.toStdString());
    EXPECT_TRUE(ImageTargetOf({QStringLiteral("/p/g"), Filter}).has_value());
  }
}

}  // namespace
}  // namespace qv
