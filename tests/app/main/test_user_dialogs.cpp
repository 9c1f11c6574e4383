// The toolkit's questions and file dialogs as the program really runs them (modal, worked on by
// a timer the way a user would): their texts in Japanese, and what the picture dialog gives back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "qvImageFileType.h"
#include "qvToolkitTranslation.h"
#include "qvUserDialogs.h"

namespace qv {
namespace {

// Work runs on the modal dialog of type TDialog as soon as it shows, as a user would work on it.
template <class TDialog>
class TWhenShown {
 public:
  explicit TWhenShown(std::function<void(TDialog&)> Work) : FWork(std::move(Work)) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start(10);
  }
  ~TWhenShown() { EXPECT_TRUE(FDone) << "no dialog showed"; }

 private:
  void Poll() {
    auto* Dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
    if (!Dialog) return;
    FTimer.stop();
    FDone = true;
    FWork(*Dialog);
  }
  std::function<void(TDialog&)> FWork;
  QTimer FTimer;
  bool FDone = false;
};

// Every text a dialog shows the user: its title, labels and buttons, mnemonics taken out.
QStringList ShownTexts(QWidget& Dialog) {
  QStringList Texts{Dialog.windowTitle()};
  for (auto* Label : Dialog.findChildren<QLabel*>())
    if (Label->isVisible()) Texts << Label->text().remove(QLatin1Char('&'));
  for (auto* Button : Dialog.findChildren<QAbstractButton*>())
    if (Button->isVisible() && !Button->text().isEmpty()) Texts << Button->text().remove(QLatin1Char('&'));
  return Texts;
}

class ToolkitTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    Translator = InstallToolkitTranslation(*QCoreApplication::instance());
    ASSERT_NE(Translator, nullptr) << "the toolkit's Japanese translation is not installed";
  }
  void TearDown() override {
    QCoreApplication::removeTranslator(Translator);
    delete Translator;
  }
  QTranslator* Translator = nullptr;
  TModalDialogs Dialogs;
};

// The save and delete questions answer with はい, いいえ and キャンセル, as the help says.
TEST_F(ToolkitTexts, QuestionsHaveJapaneseButtons) {
  QStringList Buttons;
  TWhenShown<QMessageBox> User([&](QMessageBox& Box) {
    for (auto Which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
      Buttons << Box.button(Which)->text().remove(QLatin1Char('&'));
    Box.button(QMessageBox::No)->click();
  });
  EXPECT_EQ(Dialogs.AskYesNoCancel(nullptr, QStringLiteral("保存しますか?")), QMessageBox::No);
  ASSERT_EQ(Buttons.size(), 3);
  EXPECT_TRUE(Buttons[0].startsWith(QStringLiteral("はい"))) << Buttons[0].toStdString();
  EXPECT_TRUE(Buttons[1].startsWith(QStringLiteral("いいえ"))) << Buttons[1].toStdString();
  EXPECT_TRUE(Buttons[2].startsWith(QStringLiteral("キャンセル"))) << Buttons[2].toStdString();
}

// The open and save dialogs are the toolkit's own, and nothing in them is in English.
TEST_F(ToolkitTexts, FileDialogsAreJapanese) {
  QTemporaryDir Dir;
  const TFileRequest Request{Dir.path(), QString(), QStringLiteral("Quvex-Plus3 データ (*.qvp)"), QStringLiteral("qvp"), QString()};
  const struct {
    const char* Mode;
    std::function<TFileChoice()> Run;
    const char* Title;
  } Cases[] = {
      {"open", [&] { return Dialogs.OpenFile(nullptr, Request); }, "開く"},
      {"save", [&] { return Dialogs.SaveFile(nullptr, Request); }, "名前を付けて保存"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Mode);
    QStringList Texts;
    TWhenShown<QFileDialog> User([&](QFileDialog& Dialog) {
      EXPECT_TRUE(Dialog.testOption(QFileDialog::DontUseNativeDialog));
      Texts = ShownTexts(Dialog);
      Dialog.reject();
    });
    EXPECT_TRUE(C.Run().Path.isEmpty());
    ASSERT_FALSE(Texts.isEmpty());
    EXPECT_EQ(Texts[0], QString::fromUtf8(C.Title));
    const QString All = Texts.join(QLatin1Char('|'));
    for (const char* English : {"Look in", "File name", "Files of type", "Open", "Save", "Cancel", "Detail View"})
      EXPECT_FALSE(All.contains(QLatin1String(English), Qt::CaseInsensitive)) << English << " in " << All.toStdString();
  }
}

// The picture dialog starts with the graph's name, even where the pictures folder does not exist
// yet; the type chosen in it completes a name typed without an extension.
TEST(PictureDialog, TheChosenTypeCompletesABareName) {
  TModalDialogs Dialogs;
  QTemporaryDir Dir;
  const QString Missing = Dir.filePath(QStringLiteral("Pictures"));
  const struct {
    int Steps;  // Down presses on the type list from PNG
    const char* Name;
    TExportFormat Format;
  } Cases[] = {
      {0, "export4.png", TExportFormat::Png},
      {1, "export4.gif", TExportFormat::Gif},
      {2, "export4.bmp", TExportFormat::Bmp},
      {3, "export4.svg", TExportFormat::Svg},
      {4, "export4.pdf", TExportFormat::Pdf},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    QString Proposed, AfterChoice;
    TWhenShown<QFileDialog> User([&](QFileDialog& Dialog) {
      auto* NameBox = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      auto* Types = Dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      if (!NameBox || !Types) return Dialog.reject();
      Proposed = NameBox->text();
      for (int i = 0; i < C.Steps; ++i) QTest::keyClick(Types, Qt::Key_Down);
      AfterChoice = NameBox->text();
      NameBox->setFocus();
      NameBox->selectAll();
      QTest::keyClicks(NameBox, QStringLiteral("export4"));
      QTest::keyClick(NameBox, Qt::Key_Return);
    });
    const std::optional<TImageTarget> Target =
        ImageTargetOf(Dialogs.SaveFile(nullptr, ImageRequest(Missing, QStringLiteral("Sin[a x]"), QString())));
    EXPECT_EQ(Proposed, QStringLiteral("Sin[a x].png"));
    EXPECT_EQ(AfterChoice, QStringLiteral("Sin[a x].") + QString::fromUtf8(C.Name).section(QLatin1Char('.'), 1));
    ASSERT_TRUE(Target.has_value());
    EXPECT_EQ(Target->Path, Dir.filePath(QString::fromUtf8(C.Name)));
    EXPECT_EQ(Target->Format, C.Format);
  }
}

}  // namespace
}  // namespace qv
