// The dialog's pages and controls: their captions, what they show when the dialog opens, what
// each writes, and the controls that follow one another (line editor, contour colours, region
// entries, surface paint modes).
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>

#include "OptionFormFixture.h"
#include "QPXYSeries.h"
#include "qvColorMaps.h"
#include "qvColorButton.h"
#include "qvHelp.h"
#include "qvOptionPictures.h"

namespace qv::test {
namespace {

// Collects each tab's caption in tab order, so comparing the result with a list checks the
// captions and their order together. A widget with no tabs gives an empty list.
QStringList TabTexts(const QTabWidget* Tabs) {
  QStringList Texts;
  for (int I = 0; I < Tabs->count(); ++I) Texts << Tabs->tabText(I);
  return Texts;
}

// Collects every item text in index order. Items that show only a picture appear as empty strings,
// which is how the pen style and region pattern combos are checked below.
QStringList ComboTexts(const QComboBox* Combo) {
  QStringList Texts;
  for (int I = 0; I < Combo->count(); ++I) Texts << Combo->itemText(I);
  return Texts;
}

// Each literal is read as UTF-8, so the Japanese captions in this file compare equal to the texts
// the dialog holds.
QStringList Utf8List(std::initializer_list<const char*> Texts) {
  QStringList L;
  for (const char* T : Texts) L << QString::fromUtf8(T);
  return L;
}

// Checks the captions of the outer and inner tab pages, the full item list of each combo, and the
// text of each named button. It also checks that certain label and group captions exist somewhere
// in the form.
TEST_F(OptionFormTest, PagesAndCaptions) {
  EXPECT_EQ(Form.windowTitle(), QStringLiteral("Quvex環境オプション"));
  EXPECT_EQ(TabTexts(Form.Pages()), Utf8List({"2D（平面）", "3D（立体）", "全般"}));
  EXPECT_EQ(TabTexts(Form.Pages2D()), Utf8List({"グラフ", "データ線", "マーカー", "等高線", "領域", "サンプル数"}));
  EXPECT_EQ(TabTexts(Form.Pages3D()), Utf8List({"ビューワ", "グラフ", "曲面･曲線", "サンプル数"}));

  // Pairs a combo's object name with its expected items, in order.
  struct TComboCase {
    const char* Name;
    QStringList Items;
  };
  const TComboCase Combos[] = {
      {"LineTypeCombo", Utf8List({"カスタマイズ", "ディフォルト（カラー）", "ディフォルト（白黒）"})},
      {"MarkerEntryCombo", Utf8List({"1番目", "2番目", "3番目", "4番目", "5番目", "6番目", "7番目", "8番目"})},
      {"MarkerShapeCombo", Utf8List({"＋　十字", "×　クロス", "■　正方形", "●　円", " ・　点", "＊　星", "▲　三角（上向き）",
                                     "▼　三角（下向き）", "◆　ひし形"})},
      {"ContourDrawTypeCombo", Utf8List({"グレー塗りつぶし", "カラー塗りつぶし", "線", "カスタマイズ"})},
      {"InnerDrawTypeCombo", Utf8List({"なし", "ベタ塗り", "パターン"})},
      {"RegionEntryCombo", Utf8List({"1番目", "2番目", "3番目", "4番目", "5番目", "6番目", "7番目", "8番目"})},
      {"LightSchemeCombo", Utf8List({"配置　1", "配置　2", "配置　3", "金属光沢"})},
      {"SurfaceSeriesCombo", Utf8List({"1", "2", "3", "4", "5", "6", "7", "8"})},
      {"ColorMapCombo", Utf8List({"虹（紫→赤）", "虹（赤→紫）", "暖色（赤→黄）", "寒色（青→白）", "温度", "ジェット", "パステル",
                                  "パルラ", "マグマ"})},
      // The five line styles are pictures; the clear pen says so.
      {"PenStyleCombo", Utf8List({"", "", "", "", "", "(なし)"})},
      {"RegionPatternCombo", Utf8List({"", "", "", "", "", ""})},
  };
  // The name is streamed into any failure message, so a mismatch says which combo it was.
  for (const TComboCase& C : Combos) EXPECT_EQ(ComboTexts(Child<QComboBox>(C.Name)), C.Items) << C.Name;

  struct TButtonCase {
    const char* Name;
    const char* Caption;
  };
  const TButtonCase Buttons[] = {
      {"GraphColorButton", "全体"}, {"GraphBackColorButton", "背景"}, {"AxisKindRadio0", "横軸(&X)"},
      {"AxisKindRadio1", "縦軸(&Y)"}, {"AxisKindRadio2", "主目盛線(&G)"}, {"AxisKindRadio3", "副目盛線(&S)"},
      {"GridOnCheck", "主目盛線を常につける"}, {"ChangeLineButton", "変更"}, {"ContourStartButton", "開始"},
      {"ContourFinalButton", "終了"}, {"BoxedCheck", "グラフを枠で囲む(&B)"}, {"Axis3DRadio0", "Ｘ軸(&X)"},
      {"Axis3DRadio1", "Ｙ軸(&Y)"}, {"Axis3DRadio2", "Ｚ軸(&Ｚ)"}, {"AxisVisibleCheck", "軸線を表示する"},
      {"AxisLabelsCheck", "ラベルを表示する"}, {"Wall3DRadio0", "ＸY平面(&H)"}, {"Wall3DRadio1", "ZX平面(&V)"},
      {"Wall3DRadio2", "YＺ平面(&D)"}, {"WallVisibleCheck", "表示する"}, {"WallBoxedCheck", "枠線で囲む"},
      {"PaintModeRadio0", "照明で面を照らす"}, {"PaintModeRadio1", "照明を当てた線で表現する"},
      {"PaintModeRadio2", "グレーの濃淡で表現する"}, {"PaintModeRadio3", "色の明るさで表現する"},
      {"PaintModeRadio4", "単一色で塗りつぶす"}, {"PaintModeRadio5", "カラーマップで表現する"},
      {"SurfaceColorButton", "面の色"}, {"WireFrameVisibleCheck", "表示する"},
      {"UseWithParenCheck", "関数の引数に (   ) も許す"}, {"OkButton", "OK"}, {"CancelButton", "キャンセル"},
      {"HelpButton", "ヘルプ(&H)"},
  };
  // Push buttons, radio buttons and check boxes are all read through QAbstractButton::text. The
  // "&" that marks a mnemonic is part of that text, so it is part of each expected caption.
  for (const TButtonCase& C : Buttons)
    EXPECT_EQ(Child<QAbstractButton>(C.Name)->text(), QString::fromUtf8(C.Caption)) << C.Name;

  // Labels are gathered from the whole form. This proves only that a caption is present somewhere,
  // not which page it sits on.
  QStringList Labels;
  for (const QLabel* L : Form.findChildren<QLabel*>()) Labels << L->text();
  for (const char* Caption : {"幅", "高さ", "スピード設定", "線の選択", "種類", "色", "サイズ", "分割数", "描き方", "内部の描き方", "の系列",
                              "陽関数", "媒介変数関数・極関数", "陰関数・等高線・領域", "ベクトル場", "密度", "照明",
                              "幅に対する高さの比率（パーセント）", "番目の系列", "色マップ", "本おきに描く", "３次元曲面", "３次元曲線"})
    EXPECT_TRUE(Labels.contains(QString::fromUtf8(Caption))) << Caption;
  // Group box captions are titles, not labels, so they are collected separately.
  QStringList Groups;
  for (const QGroupBox* G : Form.findChildren<QGroupBox*>()) Groups << G->title();
  EXPECT_TRUE(Groups.contains(QStringLiteral("種類")));
  EXPECT_TRUE(Groups.contains(QStringLiteral("ワイヤーフレーム")));
}

// The help button must show the shared help window at the page of topic 92.
TEST_F(OptionFormTest, HelpShowsTopic92) {
  Click("HelpButton");
  THelpWindow* Help = THelpWindow::Instance();
  EXPECT_TRUE(Help->isVisible());
  // The expected URL is the "qrc" scheme put before the page path of topic 92. The next check also
  // pins that path to the options page file.
  EXPECT_EQ(Help->CurrentPage(), QUrl(QStringLiteral("qrc") + HelpPageOfTopic(92)));
  EXPECT_TRUE(Help->CurrentPage().path().endsWith(QStringLiteral("options.html")));
  // The window is closed so that a later test does not find it already open.
  Help->close();
}

// The dialog opens on the settings in effect, first entries chosen.
TEST(OptionFormOpening, ControlsShowTheCurrentSettings) {
  // Starts from the changed records and sets the values that decide what the dialog shows. Line
  // type 0 shows the line editor, contour type 2 hides the contour colour group, and series 0 gets
  // the illuminate mode.
  TPlot2DSetting S2 = Changed2D();
  TPlot3DSetting S3 = Changed3D();
  S2.SetUserLineType(0);
  S2.ContourDrawType = 2;
  S3.SetSurfacePaintModes(0, static_cast<std::uint8_t>(TBGLGraphPaintMode::gpmIlluminate));
  S3.SamplesField2 = 17;
  bool Paren = false;
  // The empty last argument builds the form without the fixture's dialogs. Paren is false, so the
  // parenthesis check box must open unchecked.
  TQuvexOptionForm Form(S2, S3, Paren, {});
  struct TValueCase {
    const char* Name;
    int Value;  // a spin box's value, a combo box's index
  };
  const TValueCase Values[] = {
      {"GraphWidthEdit", 640}, {"GraphHeightEdit", 480}, {"LineTypeCombo", 0}, {"MarkerEntryCombo", 0},
      {"MarkerShapeCombo", S2.MarkerShapes(0)}, {"MarkerSizeEdit", 23}, {"ContourDivisionsEdit", 31},
      {"ContourDrawTypeCombo", 2}, {"InnerDrawTypeCombo", 1}, {"RegionEntryCombo", 0},
      {"SamplesExplicitEdit", 1000}, {"SamplesParametricEdit", 3}, {"SamplesImplicitEdit", 500},
      {"SamplesField2DEdit", 5}, {"SamplesDencityEdit", 321}, {"ViewerWidthEdit", 100}, {"ViewerHeightEdit", 1000},
      {"LightSchemeCombo", 3}, {"AspectRatioEdit", 125}, {"SurfaceSeriesCombo", 0}, {"WireFrameXEdit", 2},
      {"WireFrameYEdit", 20}, {"WireFrameZEdit", 7}, {"SamplesSurfaceEdit", 1000}, {"SamplesSurface2Edit", 2},
      {"SamplesSurface3Edit", 100}, {"Samples3DCurveEdit", 5}, {"SamplesField3D2Edit", 17},
  };
  // Each name is tried first as a spin box and then as a combo. A name that matches neither fails
  // the test instead of passing unnoticed.
  for (const TValueCase& C : Values) {
    if (auto* Spin = Form.findChild<QSpinBox*>(QLatin1String(C.Name))) EXPECT_EQ(Spin->value(), C.Value) << C.Name;
    else if (auto* Combo = Form.findChild<QComboBox*>(QLatin1String(C.Name))) EXPECT_EQ(Combo->currentIndex(), C.Value) << C.Name;
    else ADD_FAILURE() << C.Name;
  }
  struct TStateCase {
    const char* Name;
    bool On;  // a button checked, or any other control shown
  };
  const TStateCase States[] = {
      {"GridOnCheck", true}, {"AxisKindRadio0", true}, {"LineEditor", true}, {"ContourColorGroup", false},
      {"RegionPatternCombo", false}, {"BoxedCheck", false}, {"Axis3DRadio0", true}, {"AxisVisibleCheck", false},
      {"Wall3DRadio0", true}, {"WallVisibleCheck", true}, {"PaintModeRadio0", true}, {"WireFrameVisibleCheck", false},
      {"UseWithParenCheck", false},
  };
  for (const TStateCase& C : States) {
    // Buttons are judged by their checked state and every other control by whether it is shown.
    // This is why LineEditor is expected on (type 0) and ContourColorGroup off (type 2).
    if (auto* Button = Form.findChild<QAbstractButton*>(QLatin1String(C.Name))) EXPECT_EQ(Button->isChecked(), C.On) << C.Name;
    else EXPECT_EQ(ShownIn(Form, C.Name), C.On) << C.Name;
  }
  // No line is chosen on opening: the form's index and the list's row are both -1, which also
  // keeps ChangeLineButton disabled.
  EXPECT_EQ(Form.CurrLineIndex(), -1);
  EXPECT_EQ(Form.findChild<QListWidget*>(QStringLiteral("LineList"))->currentRow(), -1);
  // Opening changes nothing.
  TPlot2DSetting Expected2D = Changed2D();
  Expected2D.SetUserLineType(0);
  Expected2D.ContourDrawType = 2;
  // The expected records are built by the same steps from Changed2D and Changed3D. Every field
  // must match, so building the form wrote nothing into the records it was given, even though its
  // controls write into them later.
  EXPECT_EQ(EveryField(S2), EveryField(Expected2D));
  TPlot3DSetting Expected3D = Changed3D();
  Expected3D.SetSurfacePaintModes(0, static_cast<std::uint8_t>(TBGLGraphPaintMode::gpmIlluminate));
  Expected3D.SamplesField2 = 17;
  EXPECT_EQ(EveryField(S3), EveryField(Expected3D));
}

// Each entry from EveryKindOfEdit performs one edit on one control and reports whether its setting
// changed without OK being pressed.
TEST_F(OptionFormTest, EachControlWritesItsSettingAtOnce) {
  for (const TEdit& E : EveryKindOfEdit()) {
    SCOPED_TRACE(E.Name);
    E.Do();
    EXPECT_TRUE(E.Written());
  }
  // None of these edits may raise a message.
  EXPECT_TRUE(Messages.isEmpty());
}

// Every count that is not a sample count has its bounds and step; a typed value beyond them
// is brought back within them when the edit is left.
TEST_F(OptionFormTest, EveryOtherCountKeepsItsBounds) {
  struct TCount {
    const char* Name;
    int Min, Max, Step;
  };
  const TCount Counts[] = {
      {"GraphWidthEdit", 100, 1000, 10}, {"GraphHeightEdit", 100, 1000, 10}, {"PenWidthEdit", 1, 100, 1},
      {"MarkerSizeEdit", 1, 50, 1},      {"ContourDivisionsEdit", 2, 31, 1}, {"ViewerWidthEdit", 100, 1000, 10},
      {"ViewerHeightEdit", 100, 1000, 10}, {"AspectRatioEdit", 1, 400, 1},  {"WireFrameXEdit", 1, 20, 1},
      {"WireFrameYEdit", 1, 20, 1},      {"WireFrameZEdit", 1, 20, 1},
  };
  // For each spin box, this checks its range and step, then types one past each bound. For
  // GraphWidthEdit that means 99 and 1001. The value after committing must lie within 100..1000,
  // whichever value that turns out to be.
  for (const TCount& C : Counts) {
    SCOPED_TRACE(C.Name);
    auto* Spin = Child<QSpinBox>(C.Name);
    EXPECT_EQ(Spin->minimum(), C.Min);
    EXPECT_EQ(Spin->maximum(), C.Max);
    EXPECT_EQ(Spin->singleStep(), C.Step);
    for (int Typed : {C.Min - 1, C.Max + 1}) {
      // Text is set on the spin box's inner line edit, which puts it past the keystroke checks.
      // interpretText then commits it as leaving the edit would.
      Spin->findChild<QLineEdit*>()->setText(QString::number(Typed));
      Spin->interpretText();
      EXPECT_GE(Spin->value(), C.Min) << Typed;
      EXPECT_LE(Spin->value(), C.Max) << Typed;
    }
  }
}

// One colour button shows the pen of whichever of the four axis kinds is chosen. The four pens get
// the distinct values 1 to 4, so each radio button must show its own pen.
TEST_F(OptionFormTest, OneColourButtonServesTheFourPensOfThe2DGraph) {
  S2.XAxisColor = 0x000001;
  S2.YAxisColor = 0x000002;
  S2.GridColor = 0x000003;
  S2.SubGridColor = 0x000004;
  // A new form is built so that it opens on these colours. The fixture's Form was built before
  // they were set.
  TQuvexOptionForm F(S2, S3, UseWithParen, Dialogs());
  auto* Button = F.findChild<TColorButton*>(QStringLiteral("AxisColorButton"));
  for (int Kind = 0; Kind < 4; ++Kind) {
    F.findChild<QAbstractButton*>(QStringLiteral("AxisKindRadio%1").arg(Kind))->click();
    // Radio 0 shows XAxisColor 1, radio 1 YAxisColor 2, radio 2 GridColor 3 and radio 3
    // SubGridColor 4, which is the radio's index plus one.
    EXPECT_EQ(Button->Color(), Kind + 1) << Kind;
  }
}

TEST_F(OptionFormTest, TheLineEditorEditsAPenThatChangeStores) {
  auto* List = Child<QListWidget>("LineList");
  auto* Change = Child<QPushButton>("ChangeLineButton");
  EXPECT_FALSE(Change->isEnabled());  // no line chosen yet
  S2.SetUserLineStyles(6, psDot);
  S2.SetUserLineWidths(6, 3);
  List->setCurrentRow(6);
  EXPECT_EQ(Form.CurrLineIndex(), 6);
  EXPECT_TRUE(Change->isEnabled());
  EXPECT_EQ(Child<TColorButton>("PenColorButton")->Color(), DefaultColors[6]);
  // psDot is shown as index 2 of the pen style combo.
  EXPECT_EQ(Child<QComboBox>("PenStyleCombo")->currentIndex(), 2);
  EXPECT_EQ(Child<QSpinBox>("PenWidthEdit")->value(), 3);
  // Editing the pen does not store it ...
  NextColor = 0x00FF00;
  Click("PenColorButton");
  // Index 5 is the clear pen "(なし)", which is stored as psClear once Change is clicked.
  Pick("PenStyleCombo", 5);
  SetSpin("PenWidthEdit", 2);
  EXPECT_EQ(S2.UserLineColors(6), DefaultColors[6]);
  EXPECT_EQ(S2.UserLineStyles(6), psDot);
  // ... "変更" does, for the chosen line only.
  const TPlot2DSetting Before = S2;
  Click("ChangeLineButton");
  EXPECT_EQ(S2.UserLineColors(6), 0x00FF00);
  EXPECT_EQ(S2.UserLineStyles(6), psClear);
  EXPECT_EQ(S2.UserLineWidths(6), 2);
  for (int I = 0; I < 8; ++I) {
    if (I != 6) {
      EXPECT_EQ(S2.UserLineColors(I), Before.UserLineColors(I)) << I;
    }
  }
  // The list shows each line in its pen: the clear pen draws nothing.
  const QImage Cleared = List->item(6)->icon().pixmap(List->iconSize()).toImage();
  EXPECT_EQ(qAlpha(Cleared.pixel(Cleared.width() / 2, Cleared.height() / 2)), 0);
  const QImage Red = List->item(0)->icon().pixmap(List->iconSize()).toImage();
  EXPECT_EQ(Red.pixelColor(Red.width() / 2, Red.height() / 2), QColor(Qt::red));
}

TEST_F(OptionFormTest, TheLineEditorShowsOnlyForTheCustomScheme) {
  const bool EditorShown[] = {true, false, false};
  // The order 1, 2, 0 hides the editor twice before showing it again. Each pick also writes the
  // scheme index at once.
  for (int Scheme : {1, 2, 0}) {
    Pick("LineTypeCombo", Scheme);
    EXPECT_EQ(S2.UserLineType(), Scheme);
    EXPECT_EQ(Shown("LineEditor"), EditorShown[Scheme]) << Scheme;
  }
}

TEST_F(OptionFormTest, AMarkerEntryShowsItsShapeAndColour) {
  // Each of the eight entries loads its own shape index and colour from the setting.
  for (int Entry = 0; Entry < 8; ++Entry) {
    Pick("MarkerEntryCombo", Entry);
    EXPECT_EQ(Child<QComboBox>("MarkerShapeCombo")->currentIndex(), S2.MarkerShapes(Entry)) << Entry;
    EXPECT_EQ(Child<TColorButton>("MarkerColorButton")->Color(), S2.MarkerColors(Entry)) << Entry;
  }
}

TEST_F(OptionFormTest, ContourColoursFollowTheDrawingType) {
  // Black and white option colours give a known gradient, and they let the test see them copied
  // into the contour colours when type 3 is chosen.
  S2.OptionStartColor = 0x000000;
  S2.OptionFinalColor = 0xFFFFFF;
  struct TCase {
    int Type;
    bool GroupShown, ButtonsEnabled;
  };
  // Type 2 hides the group. Types 1 and 0 show it with the buttons disabled, and only type 3
  // enables them. The loop ends on type 3.
  const TCase Cases[] = {{2, false, false}, {1, true, false}, {0, true, false}, {3, true, true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Type);
    Pick("ContourDrawTypeCombo", C.Type);
    EXPECT_EQ(S2.ContourDrawType, C.Type);
    EXPECT_EQ(Shown("ContourColorGroup"), C.GroupShown);
    EXPECT_EQ(Child("ContourStartButton")->isEnabled(), C.ButtonsEnabled);
    EXPECT_EQ(Child("ContourFinalButton")->isEnabled(), C.ButtonsEnabled);
  }
  // Choosing "カスタマイズ" took the option colours into the contour colours.
  EXPECT_EQ(S2.ContourStartColor, 0x000000);
  EXPECT_EQ(S2.ContourFinalColor, 0xFFFFFF);
  // The preview: the divisions' colours as equal bands, black towards white.
  SetSpin("ContourDivisionsEdit", 4);
  const QImage Preview = Child<QLabel>("GradationPreview")->pixmap().toImage();
  // Band is the width divided by four, rounded down. With a width of 100, Band is 25 and the
  // samples fall at x = 12, 37, 62 and 87, each inside its own band.
  const int Band = Preview.width() / 4;
  const int Expected[] = {0, 63, 127, 191};  // ((4 - i)·0 + i·255) div 4
  for (int I = 0; I < 4; ++I)
    EXPECT_EQ(Preview.pixelColor(I * Band + Band / 2, Preview.height() / 2), QColor(Expected[I], Expected[I], Expected[I])) << I;
}

TEST_F(OptionFormTest, RegionControlsFollowTheFillType) {
  struct TCase {
    int Type;
    bool EntryShown, PatternShown;
  };
  // Type 0 hides both the entry combo and the colour button, type 1 shows them, and type 2 also
  // shows the pattern combo. The loop ends on type 2, so the entry loop below sees the pattern
  // combo.
  for (const TCase& C : {TCase{0, false, false}, TCase{1, true, false}, TCase{2, true, true}}) {
    SCOPED_TRACE(C.Type);
    Pick("InnerDrawTypeCombo", C.Type);
    EXPECT_EQ(S2.InnerDrawType, C.Type);
    for (const char* Name : {"RegionEntryCombo", "RegionColorButton"}) EXPECT_EQ(Shown(Name), C.EntryShown) << Name;
    EXPECT_EQ(Shown("RegionPatternCombo"), C.PatternShown);
  }
  // An entry shows its colour and the place of its hatch in the pattern list.
  for (int Entry = 0; Entry < 8; ++Entry) {
    Pick("RegionEntryCombo", Entry);
    EXPECT_EQ(Child<TColorButton>("RegionColorButton")->Color(), S2.InnerBrushColors(Entry));
    // The pattern combo's index is the brush style's offset from bsHorizontal, so item 0 stands
    // for bsHorizontal.
    EXPECT_EQ(Child<QComboBox>("RegionPatternCombo")->currentIndex(), S2.InnerBrushStyles(Entry) - bsHorizontal) << Entry;
  }
}

TEST_F(OptionFormTest, ASurfacePaintModeEnablesTheControlsItUses) {
  struct TCase {
    int Mode;
    bool Light, Color, Map;
  };
  // Modes 0 and 1 use the light scheme, modes 3 and 4 the surface colour, mode 5 the colour map,
  // and mode 2 none of them.
  const TCase Cases[] = {{0, true, false, false}, {1, true, false, false}, {2, false, false, false},
                         {3, false, true, false}, {4, false, true, false}, {5, false, false, true}};
  // Series 6 is chosen first, so each radio must write the mode of series 6.
  Pick("SurfaceSeriesCombo", 6);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Mode);
    // The object name is built and turned into a Latin-1 byte array. Its data stays valid until
    // the end of this full expression, which covers the Click call.
    Click(QStringLiteral("PaintModeRadio%1").arg(C.Mode).toLatin1().constData());
    EXPECT_EQ(S3.SurfacePaintModes(6), C.Mode);
    EXPECT_EQ(Child("LightSchemeCombo")->isEnabled(), C.Light);
    EXPECT_EQ(Child("SurfaceColorButton")->isEnabled(), C.Color);
    EXPECT_EQ(Child("ColorMapCombo")->isEnabled(), C.Map);
  }
  // Another series shows its own mode, colour and map.
  S3.SetSurfacePaintModes(1, 2);
  S3.SetSurfaceColorMaps(1, 7);
  Pick("SurfaceSeriesCombo", 1);
  EXPECT_TRUE(Child<QRadioButton>("PaintModeRadio2")->isChecked());
  EXPECT_EQ(Child<QComboBox>("ColorMapCombo")->currentIndex(), 7);
  EXPECT_EQ(Child<TColorButton>("SurfaceColorButton")->Color(), DefaultColors[1]);
  EXPECT_FALSE(Child("LightSchemeCombo")->isEnabled());
}

TEST_F(OptionFormTest, AnAxisOrWallRadioShowsItsOwnOption) {
  // Axis Y is made invisible and wall YZ visible and blue before a new form is built, so the form
  // opens on these values.
  S3.Axes3D(1).Visible = false;
  S3.Walls3D(2).Visible = true;
  S3.Walls3D(2).Color = 0x0000FF;
  TQuvexOptionForm F(S2, S3, UseWithParen, Dialogs());
  auto Button = [&](const char* Name) { return F.findChild<QAbstractButton*>(QLatin1String(Name)); };
  Button("Axis3DRadio1")->click();
  EXPECT_FALSE(Button("AxisVisibleCheck")->isChecked());
  // The label colours expected for axes Y and Z are the ones S3 holds for them.
  EXPECT_EQ(F.findChild<TColorButton*>(QStringLiteral("AxisLabelColorButton"))->Color(), 0x008000);
  Button("Axis3DRadio2")->click();
  EXPECT_TRUE(Button("AxisVisibleCheck")->isChecked());
  EXPECT_EQ(F.findChild<TColorButton*>(QStringLiteral("AxisLabelColorButton"))->Color(), 0xFF0000);
  Button("Wall3DRadio2")->click();
  EXPECT_TRUE(Button("WallVisibleCheck")->isChecked());
  EXPECT_EQ(F.findChild<TColorButton*>(QStringLiteral("WallColorButton"))->Color(), 0x0000FF);
}

TEST_F(OptionFormTest, ACancelledColourDialogChangesNothing) {
  // An empty NextColor makes the colour dialog answer as cancelled. Both the setting and the
  // button keep the white they held.
  NextColor.reset();
  Click("GraphColorButton");
  EXPECT_EQ(S2.GraphColor, 0xFFFFFF);
  EXPECT_EQ(Child<TColorButton>("GraphColorButton")->Color(), 0xFFFFFF);
}

}  // namespace
}  // namespace qv::test
