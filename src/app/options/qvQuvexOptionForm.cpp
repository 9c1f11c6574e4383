// The dialog's frame: the page controls, the buttons, closing with OK or Cancel, and the
// builders of the controls the pages share.
#include "qvQuvexOptionForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "qvColorButton.h"
#include "qvFormat.h"
#include "qvHelp.h"
#include "qvSampleEdit.h"

namespace qv {

// The saved copies are taken in the initialiser list from the same references the form edits,
// before any control exists, so they hold the values as they were at opening. FDialogs is moved in
// before the body runs, because the page builders called below hand its callbacks to every colour
// button and sample edit.
TQuvexOptionForm::TQuvexOptionForm(TPlot2DSetting& Setting2D, TPlot3DSetting& Setting3D, bool& UseWithParen,
                                   TOptionFormDialogs Dialogs, QWidget* Parent)
    : QDialog(Parent),
      FS2(Setting2D),
      FS3(Setting3D),
      FUseWithParen(UseWithParen),
      FSaved2D(Setting2D),
      FSaved3D(Setting3D),
      FSavedUseWithParen(UseWithParen),
      FDialogs(std::move(Dialogs)) {
  setObjectName(QStringLiteral("QuvexOptionForm"));
  setWindowTitle(QStringLiteral("Quvex環境オプション"));

  // Each builder that calls NewSampleEdit appends to FSampleEdits, so the order of these calls (2D
  // pages, then 3D pages, then the general page) is the order in which accept checks the typed
  // counts.
  FPages2D = new QTabWidget;
  FPages2D->setObjectName(QStringLiteral("Pages2D"));
  FPages2D->addTab(CreateGraphPage2D(), QStringLiteral("グラフ"));
  FPages2D->addTab(CreateLinePage(), QStringLiteral("データ線"));
  FPages2D->addTab(CreateMarkerPage(), QStringLiteral("マーカー"));
  FPages2D->addTab(CreateContourPage(), QStringLiteral("等高線"));
  FPages2D->addTab(CreateRegionPage(), QStringLiteral("領域"));
  FPages2D->addTab(CreateSamplePage2D(), QStringLiteral("サンプル数"));
  FPages3D = new QTabWidget;
  FPages3D->setObjectName(QStringLiteral("Pages3D"));
  FPages3D->addTab(CreateViewerPage(), QStringLiteral("ビューワ"));
  FPages3D->addTab(CreateGraphPage3D(), QStringLiteral("グラフ"));
  FPages3D->addTab(CreateSurfacePage(), QStringLiteral("曲面･曲線"));
  FPages3D->addTab(CreateSamplePage3D(), QStringLiteral("サンプル数"));
  // The two inner page controls are pages of this outer one; ShowPageOf relies on that nesting to
  // switch both levels.
  FPages = new QTabWidget;
  FPages->setObjectName(QStringLiteral("OptionPages"));
  FPages->addTab(FPages2D, QStringLiteral("2D（平面）"));
  FPages->addTab(FPages3D, QStringLiteral("3D（立体）"));
  FPages->addTab(CreateGeneralPage(), QStringLiteral("全般"));

  auto* Buttons = new QDialogButtonBox;
  // OK is the default button, so Enter in any field presses it without the field losing the focus;
  // accept is where such a half-typed count gets checked.
  QPushButton* Ok = Buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  Ok->setObjectName(QStringLiteral("OkButton"));
  Ok->setDefault(true);
  QPushButton* Cancel = Buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  Cancel->setObjectName(QStringLiteral("CancelButton"));
  // Cancel discards whatever is typed: clicking it leaves the focus where it is, so a half-typed
  // sample count is not checked (and refused) on the way out.
  Cancel->setFocusPolicy(Qt::NoFocus);
  QPushButton* Help = Buttons->addButton(QStringLiteral("ヘルプ(&H)"), QDialogButtonBox::HelpRole);
  Help->setObjectName(QStringLiteral("HelpButton"));
  // Without this, the help button would become the default whenever it had the focus and would
  // take the Enter key from OK.
  Help->setAutoDefault(false);
  connect(Buttons, &QDialogButtonBox::accepted, this, &TQuvexOptionForm::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &TQuvexOptionForm::reject);
  connect(Buttons, &QDialogButtonBox::helpRequested, this, [] { THelpWindow::Instance()->ShowTopic(kHelpTopicOptions); });

  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(FPages);
  Layout->addWidget(Buttons);
  // Not resizable: the pages are laid out for their own size.
  Layout->setSizeConstraint(QLayout::SetFixedSize);
}

TQuvexOptionForm::~TQuvexOptionForm() = default;

// Edits are checked in page order and the first refused one stops the loop, leaving the dialog
// open. For example, with edits A (in range) and B (out of range), A is committed, B is refused
// with its page in front, and the edits after B are not checked at all.
void TQuvexOptionForm::accept() {
  for (TSampleEdit* Edit : FSampleEdits) {
    // A refused edit takes the focus back, so its pages come to the front first.
    if (!Edit->TypedInRange()) ShowPageOf(Edit);
    // CheckTyped also commits an in-range value, so counts typed and confirmed with Enter reach
    // their settings here.
    if (!Edit->CheckTyped()) return;
  }
  QDialog::accept();
}

// FSaved2D, FSaved3D and FSavedUseWithParen are const, so repeated rejects restore the same values
// taken at construction.
void TQuvexOptionForm::reject() {
  QDialog::reject();
  // After closing, so that nothing the closing sets off (an edit losing the focus) outlives it.
  FS2.Assign(FSaved2D);
  FS3.Assign(FSaved3D);
  FUseWithParen = FSavedUseWithParen;
}

// For each of the three page controls, the tab whose page contains Control becomes current: the
// outer control picks 2D or 3D, and the inner one picks the page. A page control with no tab
// containing Control keeps its current tab.
void TQuvexOptionForm::ShowPageOf(QWidget* Control) {
  for (QTabWidget* Tabs : {FPages, FPages2D, FPages3D})
    for (int I = 0; I < Tabs->count(); ++I)
      if (Tabs->widget(I)->isAncestorOf(Control)) Tabs->setCurrentIndex(I);
}

// --- builders -------------------------------------------------------------------------------

TColorButton* TQuvexOptionForm::NewColorButton(const char* Name, const QString& Caption) {
  // The button gets the form's colour chooser. Turning off auto-default keeps a focused colour
  // button from taking Enter away from OK.
  auto* Button = new TColorButton(Caption, FDialogs.ChooseColor);
  Button->setObjectName(QLatin1String(Name));
  Button->setAutoDefault(false);
  return Button;
}

// The range is set before the value because QSpinBox clamps to its current range. NewSpin("W", 1,
// 500, 300) keeps 300, whereas setting the value first would clamp it to the default maximum of
// 99.
QSpinBox* TQuvexOptionForm::NewSpin(const char* Name, int Min, int Max, int Value, int Step) {
  auto* Spin = new QSpinBox;
  Spin->setObjectName(QLatin1String(Name));
  Spin->setRange(Min, Max);
  Spin->setSingleStep(Step);
  Spin->setValue(Value);
  return Spin;
}

// The lambda holds a reference to Setting, a field of FS2 or FS3, which must outlive the form.
// Load shows the value clamped to the limits, but Setting itself changes only when the edit emits
// Committed.
TSampleEdit* TQuvexOptionForm::NewSampleEdit(const char* Name, limits::TSampleLimits Limits, int& Setting) {
  auto* Edit = new TSampleEdit(Limits, FDialogs.ShowMessage);
  Edit->setObjectName(QLatin1String(Name));
  Edit->Load(Setting);
  connect(Edit, &TSampleEdit::Committed, this, [&Setting](int Count) { Setting = Count; });
  FSampleEdits.push_back(Edit);
  return Edit;
}

// Item i of the combo is Items[i], read as UTF-8, so a combo index equals the position in Items.
QComboBox* TQuvexOptionForm::NewCombo(const char* Name, const std::vector<const char*>& Items) {
  auto* Combo = new QComboBox;
  Combo->setObjectName(QLatin1String(Name));
  for (const char* Item : Items) Combo->addItem(QString::fromUtf8(Item));
  return Combo;
}

// With no Page, the layout has no widget yet, and the caller must install it.
QFormLayout* TQuvexOptionForm::NewFormLayout(QWidget* Page) {
  auto* Form = new QFormLayout(Page);
  Form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  return Form;
}

QComboBox* TQuvexOptionForm::NewEntryCombo(const char* Name, const char* Format) {
  auto* Combo = new QComboBox;
  Combo->setObjectName(QLatin1String(Name));
  for (int I = 1; I <= 8; ++I) Combo->addItem(QString::fromStdString(FormatMessage(Format, {I})));
  return Combo;
}

}  // namespace qv
