// The file commands of the main window: captions, the save question with each answer, and a
// document that comes back as it was saved.
#include <QDir>
#include <QFileInfo>

#include "MainFormFixture.h"
#include "qvCalcSheet.h"
#include "qvDocument.h"

namespace qv {
namespace {

using Button = QMessageBox::StandardButton;

// An untitled or opened document is captioned "Quvex - " plus its name without the extension.
// After Save As, the caption is only the bare file name, while PathName holds the full path.
TEST_F(MainFormTest, CaptionsFollowTheDocument) {
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Quvex - Untitle"));
  EXPECT_EQ(Form->PathName(), QStringLiteral("Untitle"));
  ASSERT_TRUE(Form->OpenDocument(DemoCopy(QStringLiteral("demo.v2.qvp"))));
  // Opening shows the name without its extension, saving under a new name the bare file name.
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Quvex - demo.v2"));
  // Each queued entry answers one file dialog, in order, as a path and a filter.
  Dialogs->Files.push_back({Scratch(QStringLiteral("renamed.qvp")), QString()});
  ASSERT_TRUE(Form->FileSaveAs());
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("renamed.qvp"));
  EXPECT_EQ(Form->PathName(), Scratch(QStringLiteral("renamed.qvp")));
  // The save dialog starts in the data folder, which saving moved to the document's folder.
  EXPECT_EQ(Form->AppSettings().DataDir, QFileInfo(Scratch(QStringLiteral("renamed.qvp"))).absolutePath());
  EXPECT_TRUE(Form->FileNew());
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Quvex - Untitle"));
}

TEST_F(MainFormTest, DialogsOfferTheDocumentFilters) {
  // An empty entry cancels the dialog, so both commands fail, but each request is still recorded
  // for the checks below.
  Dialogs->Files.push_back({});
  EXPECT_FALSE(Form->FileOpen());
  Dialogs->Files.push_back({});
  EXPECT_FALSE(Form->FileSaveAs());
  ASSERT_EQ(Dialogs->Requests.size(), 2u);
  EXPECT_EQ(Dialogs->Requests[0].Filter,
            QStringLiteral("Quvex データ (*.QVD *.QVP);;Quvex-Plus3 データ (*.QVP);;すべてのファイル (*)"));
  EXPECT_EQ(Dialogs->Requests[0].DefaultSuffix, QStringLiteral("QVD"));
  EXPECT_EQ(Dialogs->Requests[1].Filter, QStringLiteral("Quvex-Plus3 データ (*.QVP)"));
  EXPECT_EQ(Dialogs->Requests[1].FileName, QStringLiteral("Untitle"));
}

enum class TCommand { New, Open, Close };

// One row of the save-question table: the command to run, the message-box answers and file-dialog
// results to feed it, and what must hold afterwards.
struct TQuestionCase {
  const char* Name;
  TCommand Command;
  bool Named;  // the document has a file; false: "Untitle"
  // Answers are taken in order. In "new, yes, overwrite refused", Yes answers the save question
  // and No refuses to overwrite taken.qvp, so the command stops and taken.qvp remains only as the
  // copy made before.
  std::vector<Button> Answers;
  std::vector<const char*> Files;  // scratch names the dialogs return; "" cancels a dialog
  bool FolderGone;                 // the document's folder vanished: its save fails
  bool Proceeds;
  const char* Saved;  // the scratch file that must exist afterwards, "" for none
};

const TQuestionCase kQuestionCases[] = {
    {"new, no", TCommand::New, false, {Button::No}, {}, false, true, ""},
    {"new, cancel", TCommand::New, false, {Button::Cancel}, {}, false, false, ""},
    {"new, yes, saved as", TCommand::New, false, {Button::Yes}, {"a.qvp"}, false, true, "a.qvp"},
    {"new, yes, dialog cancelled", TCommand::New, false, {Button::Yes}, {""}, false, false, ""},
    {"new, yes, named", TCommand::New, true, {Button::Yes}, {}, false, true, "sub/doc.qvp"},
    {"new, yes, write failed", TCommand::New, true, {Button::Yes}, {}, true, false, ""},
    {"new, yes, overwrite refused", TCommand::New, false, {Button::Yes, Button::No}, {"taken.qvp"}, false, false,
     "taken.qvp"},
    {"open, cancel", TCommand::Open, false, {Button::Cancel}, {}, false, false, ""},
    {"open, no", TCommand::Open, false, {Button::No}, {"other.qvp"}, false, true, ""},
    {"open, yes, dialog cancelled", TCommand::Open, false, {Button::Yes}, {""}, false, false, ""},
    {"close, cancel", TCommand::Close, false, {Button::Cancel}, {}, false, false, ""},
    {"close, no", TCommand::Close, false, {Button::No}, {}, false, true, ""},
    {"close, yes, named", TCommand::Close, true, {Button::Yes}, {}, false, true, "sub/doc.qvp"},
    {"close, yes, dialog cancelled", TCommand::Close, false, {Button::Yes}, {""}, false, false, ""},
};

TEST_F(MainFormTest, TheSaveQuestionAndItsAnswers) {
  for (const TQuestionCase& C : kQuestionCases) {
    SCOPED_TRACE(C.Name);
    // Each case starts on a fresh form, and the scratch files are reset, so one case's save cannot
    // satisfy the next case's Saved check.
    NewForm();
    QDir(Scratch(QStringLiteral("sub"))).removeRecursively();
    QFile::remove(Scratch(QStringLiteral("a.qvp")));
    DemoCopy(QStringLiteral("other.qvp"));
    DemoCopy(QStringLiteral("taken.qvp"));
    if (C.Named) {
      ASSERT_TRUE(QDir().mkpath(Scratch(QStringLiteral("sub"))));
      ASSERT_TRUE(Form->OpenDocument(DemoCopy(QStringLiteral("sub/doc.qvp"))));
      // The opened file is deleted, so its existence afterwards proves the save question wrote it.
      QFile::remove(Scratch(QStringLiteral("sub/doc.qvp")));
      if (C.FolderGone) {
        // With the folder gone, the save to sub/doc.qvp fails and exactly those cases expect an
        // error dialog.
        ASSERT_TRUE(QDir(Scratch(QStringLiteral("sub"))).removeRecursively());
      }
    }
    // Marking the document modified is what makes each command ask the save question at all.
    Form->SetModified(true);
    const QString Title = Form->windowTitle();
    Dialogs->Answers.assign(C.Answers.begin(), C.Answers.end());
    for (const char* File : C.Files) Dialogs->Files.push_back({*File ? Scratch(QString::fromUtf8(File)) : QString(), {}});

    bool Proceeded = false;
    switch (C.Command) {
      case TCommand::New: Proceeded = Form->FileNew(); break;
      case TCommand::Open: Proceeded = Form->FileOpen(); break;
      // close() returns whether the window accepted closing, which is the command's answer here.
      case TCommand::Close: Proceeded = Form->close(); break;
    }
    EXPECT_EQ(Proceeded, C.Proceeds);
    // Every queued answer must be used, so each row supplies exactly the dialogs its path through
    // the command opens.
    EXPECT_TRUE(Dialogs->Answers.empty() && Dialogs->Files.empty()) << "questions left unasked";
    ASSERT_FALSE(Dialogs->Questions.isEmpty());
    EXPECT_EQ(Dialogs->Questions.first(),
              QStringLiteral("%1は変更されています。保存しますか。").arg(C.Named ? "doc.qvp" : "Untitle"));
    if (*C.Saved) {
      EXPECT_TRUE(QFileInfo::exists(Scratch(QString::fromUtf8(C.Saved))));
    }
    if (!C.Proceeds) {
      // Nothing is lost: the document is still there, modified, under its old name.
      EXPECT_TRUE(Form->Modified());
      EXPECT_EQ(Form->windowTitle(), Title);
    }
    EXPECT_EQ(Dialogs->Errors.isEmpty(), !C.FolderGone);
  }
}

TEST_F(MainFormTest, TheOverwriteQuestionNamesTheFile) {
  const QString Taken = DemoCopy(QStringLiteral("taken.qvp"));
  const QByteArray Before = Bytes(Taken);
  // The same existing file is offered three times. No and Cancel both refuse the overwrite and
  // leave its bytes alone, and only Yes saves. The question names the full path.
  for (Button Answer : {Button::No, Button::Cancel, Button::Yes}) {
    SCOPED_TRACE(Answer);
    Dialogs->Files.push_back({Taken, {}});
    Dialogs->Answers.push_back(Answer);
    EXPECT_EQ(Form->FileSaveAs(), Answer == Button::Yes);
    EXPECT_EQ(Dialogs->Questions.last(), QStringLiteral("%1は既に存在します。\r\n上書きしますか?").arg(Taken));
    EXPECT_EQ(Bytes(Taken) == Before, Answer != Button::Yes);
  }
}

// Open, change, save, open again: the second save writes the same bytes as the first.
TEST_F(MainFormTest, ASavedDocumentOpensAsItWasSaved) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  EXPECT_FALSE(Form->Modified());
  Select(QStringLiteral("グラフ"));
  // Inserting a folder under "グラフ" is the change that marks the document modified.
  ASSERT_NE(Form->NaviTree().InsertFolder(), nullptr);
  EXPECT_TRUE(Form->Modified());
  const QString First = Scratch(QStringLiteral("first.qvp")), Second = Scratch(QStringLiteral("second.qvp"));
  Dialogs->Files.push_back({First, {}});
  ASSERT_TRUE(Form->FileSaveAs());
  EXPECT_FALSE(Form->Modified());

  NewForm();
  ASSERT_TRUE(Form->OpenDocument(First));
  EXPECT_NE(Node(QStringLiteral("新しいフォルダ")), nullptr);
  Dialogs->Files.push_back({Second, {}});
  ASSERT_TRUE(Form->FileSaveAs());
  // The second save, made after reopening, writes the same bytes as the first, so loading and
  // saving lose nothing.
  EXPECT_EQ(Bytes(First), Bytes(Second));
  const TQuvexDocument Doc = LoadDocument(Second.toStdString());
  EXPECT_EQ(Doc.Records.size(), 14u);
  EXPECT_EQ(Doc.Definitions, std::vector<std::string>{"f[x] := x^2 + 1"});
}

TEST_F(MainFormTest, AnUnreadableFileLeavesANewDocument) {
  const QString Bad = Scratch(QStringLiteral("bad.qvp"));
  QFile File(Bad);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write("not a document");
  File.close();
  // Contents that are not a document make opening fail with one error naming the path. The form is
  // left as a new untitled document whose tree has a single top-level item.
  EXPECT_FALSE(Form->OpenDocument(Bad));
  ASSERT_EQ(Dialogs->Errors.size(), 1);
  EXPECT_EQ(Dialogs->Errors.first(), QStringLiteral("%1が読み取れません").arg(Bad));
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Quvex - Untitle"));
  EXPECT_EQ(Form->NaviTree().topLevelItemCount(), 1);
}

}  // namespace
}  // namespace qv
