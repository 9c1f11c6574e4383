// The file commands: new, open, save and save as, with the questions they ask.
#include <QFileInfo>

#include "GraphPage.h"
#include "MainForm.h"
#include "qvAnimationBar.h"
#include "qvBusyGuard.h"
#include "qvCalcSheet.h"
#include "qvDefinedList.h"
#include "qvDocMessages.h"
#include "qvFormat.h"
#include "qvLimits.h"
#include "qvMainTexts.h"
#include "qvNaviTree.h"
#include "qvParser.h"
#include "qvUserDialogs.h"

namespace qv {

namespace {

// Fills Format's single placeholder with Argument through FormatMessage, converting between
// QString and UTF-8 std::string both ways.
QString Formatted(const char* Format, const QString& Argument) {
  return QString::fromStdString(FormatMessage(Format, {Argument.toStdString()}));
}

}  // namespace

void TMainForm::NewDocument() {
  // The selection and the animation act on the graph shown, so they end before the page is cleared
  // and FCurrData is dropped.
  EndSelection();
  StopAnimation();
  FGraphPage->Clear();
  FCurrData = nullptr;
  FAnimationBar->SetRecord(nullptr);
  FAnimationBar->SetFrameRate(limits::kDefaultFrameRate);
  FNaviTree->NewDocument();
  // Resetting the tree frees its records, so the graph manager must forget the one it built from;
  // otherwise it keeps a dangling pointer.
  ForgetFreedRecord();
  FCalcSheet->Clear();
  FKernel.InitializeParser();
  // The parenthesis option is applied to the parser only after InitializeParser has run.
  FKernel.Parser()->UseWithParen = FAppSettings.UseWithParen;
  FDefinedList->Refresh();
  FTreeEncoding = TTreeEncoding::teCp932;
  FRejectedDefinitions.clear();
  // FileSave recognises this exact name and turns Save into Save As.
  FPathName = QString::fromUtf8(mainform::kUntitled);
  setWindowTitle(QString::fromUtf8(mainform::kCaptionPrefix) + FPathName);
  SetModified(false);
  UpdateGraphPage();
}

// An unmodified document passes without a question. Yes passes only if the save succeeds, No
// passes and discards the changes, and Cancel or closing the question stops the command.
bool TMainForm::AskToSave() {
  if (!FModified) return true;
  const QString Name = QFileInfo(FPathName).fileName();
  switch (FDialogs->AskYesNoCancel(this, Formatted(mainform::kAskSave, Name))) {
    case QMessageBox::Yes: return FileSave();  // a save cancelled or failed stops the command
    case QMessageBox::No: return true;
    default: return false;
  }
}

bool TMainForm::FileNew() {
  if (!AskToSave()) return false;
  NewDocument();
  return true;
}

bool TMainForm::FileOpen() {
  if (!AskToSave()) return false;
  const TFileRequest Request{FAppSettings.DataDir, QString(), QString::fromUtf8(mainform::kOpenFilter),
                             QString::fromUtf8(mainform::kOpenDefaultSuffix), {}};
  const TFileChoice Choice = FDialogs->OpenFile(this, Request);
  if (Choice.Path.isEmpty()) return false;
  return OpenDocument(Choice.Path);
}

bool TMainForm::OpenDocument(const QString& Path) {
  // Starting from a new document means that a failure at any step below leaves a fresh, empty
  // document. Each definition read from the file is replayed in the kernel while the busy guard is
  // held.
  NewDocument();
  TQuvexDocument Doc;
  std::string Warning;
  try {
    TBusyGuard Busy(FKernel);
    Doc = LoadDocument(Path.toStdString(),
                       [this](const std::string& Definition) { return FKernel.ReplayDefinition(Definition); }, &Warning);
  } catch (const EDocumentError& E) {
    NewDocument();
    ShowError(QString::fromStdString(E.what()));
    return false;
  }
  try {
    // Loading the tree selects its last record, which the page then shows.
    FNaviTree->LoadFrom(Doc);
    ForgetFreedRecord();
  } catch (const std::exception&) {
    NewDocument();
    ShowError(Formatted(msg::CannotRead, Path));
    return false;
  }
  // The encoding and the rejected definitions are kept so that CollectDocument writes them back as
  // they were read.
  FTreeEncoding = Doc.TreeEncoding;
  FRejectedDefinitions = Doc.RejectedDefinitions;
  FCalcSheet->LoadLines(Doc.Sheet);
  FDefinedList->Refresh();
  FPathName = Path;
  setWindowTitle(QString::fromUtf8(mainform::kCaptionPrefix) + QFileInfo(Path).completeBaseName());
  SetModified(false);
  // The page is rebuilt only when it does not already show the tree's current record.
  if (FCurrData != FNaviTree->CurrentRecord()) UpdateGraphPage();
  // A warning is reported only after the document has opened; the document stays open.
  if (!Warning.empty()) ShowError(QString::fromStdString(Warning));
  return true;
}

bool TMainForm::FileSave() {
  if (FPathName == QString::fromUtf8(mainform::kUntitled)) return FileSaveAs();
  return SaveTo(FPathName);
}

bool TMainForm::FileSaveAs() {
  const TFileRequest Request{FAppSettings.DataDir, QFileInfo(FPathName).fileName(),
                             QString::fromUtf8(mainform::kSaveFilter), QString::fromUtf8(mainform::kSaveDefaultSuffix),
                             {}};
  const TFileChoice Choice = FDialogs->SaveFile(this, Request);
  // A cancelled dialog or a declined overwrite returns false without writing anything.
  if (Choice.Path.isEmpty() || !ConfirmOverwrite(Choice.Path)) return false;
  if (!SaveTo(Choice.Path)) return false;
  setWindowTitle(QFileInfo(Choice.Path).fileName());
  return true;
}

// Anything but Yes to the question keeps an existing file.
bool TMainForm::ConfirmOverwrite(const QString& Path) {
  if (!QFileInfo::exists(Path)) return true;
  return FDialogs->AskYesNoCancel(this, Formatted(mainform::kAskOverwrite, Path)) == QMessageBox::Yes;
}

bool TMainForm::SaveTo(const QString& Path) {
  // A document keeps an animation's first frame: the frames go before saving and come back after.
  StopAnimation();
  TQuvexDocument Doc = CollectDocument();
  bool Saved = true;
  try {
    SaveDocument(Doc, Path.toStdString());
  } catch (const EDocumentError& E) {
    ShowError(QString::fromStdString(E.what()));
    Saved = false;
  }
  // The path, the data folder and the modified flag change only when the write succeeded.
  if (Saved) {
    FPathName = Path;
    FAppSettings.DataDir = QFileInfo(Path).absolutePath();
    SetModified(false);
  }
  // The animation's frames come back whether or not the save succeeded.
  if (FCurrData && FCurrData->Options.Animation()) UpdateGraphPage();
  return Saved;
}

// Gathers into one value the tree, the sheet's lines, the kernel's saved definitions, the encoding
// and the rejected definitions.
TQuvexDocument TMainForm::CollectDocument() {
  TQuvexDocument Doc;
  Doc.TreeEncoding = FTreeEncoding;
  FNaviTree->StoreInto(Doc);
  Doc.Sheet = FCalcSheet->Lines();
  FKernel.GetSavedDefinitionStrings(&Doc.Definitions);
  Doc.RejectedDefinitions = FRejectedDefinitions;
  return Doc;
}

}  // namespace qv
