// The GIF form over a real animation: the written file (frames, size, delay, looping), the
// graph's size given back however the form closes, playback paused through the bar, saving
// with its questions, and the errors that end a render.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "AnimationFixture.h"
#include "ExportTestSupport.h"
#include "qvBusyGuard.h"
#include "qvCreateGifForm.h"
#include "qvLimits.h"

namespace qv::test {
namespace {

class CreateGifFormTest : public AnimationTest {
 protected:
  CreateGifFormTest() { Show(Record); }

  // The user's answers and what the form told them.
  TGifFormDialogs Scripted() {
    return {[this](QWidget*, const QString& Start) {
              AskedFolder = Start;
              return ChosenFile;
            },
            [this](QWidget*, const QString& Text) {
              Questions << Text;
              return Answer;
            },
            [this](QWidget*, const QString& Text) { Errors << Text; }};
  }
  void ChooseArea(TCreateGifForm& Form, const char* Caption) {
    for (QRadioButton* Item : Form.findChildren<QRadioButton*>())
      if (Item->text() == QString::fromUtf8(Caption)) return Item->click();
    FAIL() << Caption;
  }
  QSpinBox& DelayEdit(TCreateGifForm& Form) { return *Form.findChild<QSpinBox*>(QStringLiteral("DerayEdit")); }
  QPushButton& Button(TCreateGifForm& Form, const char* Name) {
    return *Form.findChild<QPushButton*>(QString::fromLatin1(Name));
  }

  // A folder of each test's own: CTest runs the tests of this program in parallel.
  QTemporaryDir Dir;
  const QString Folder = Dir.path();
  const QString Target = Folder + QStringLiteral("/アニメ.gif");
  QString ChosenFile = Target;
  QString AskedFolder;
  QMessageBox::StandardButton Answer = QMessageBox::Yes;
  QStringList Questions, Errors;
};

TEST_F(CreateGifFormTest, StartsAtTheGraphsSizeWithTheDefaultDelay) {
  TCreateGifForm Form(M, Bar, Graph(), Graph(), nullptr, Scripted());
  EXPECT_EQ(Form.windowTitle(), QStringLiteral("GIFアニメ作成フォーム"));
  EXPECT_EQ(Form.GraphSize(), kGraphSize);
  EXPECT_EQ(Form.DelayTime(), 20);
  QSpinBox& Delay = DelayEdit(Form);
  EXPECT_EQ(Delay.value(), 20);
  EXPECT_EQ(Delay.singleStep(), 5);
  EXPECT_EQ(Delay.minimum(), 0);
  EXPECT_EQ(Delay.maximum(), limits::kMaxGifFrameDelay);
  Delay.setValue(limits::kMaxGifFrameDelay + 1);
  EXPECT_EQ(Form.DelayTime(), limits::kMaxGifFrameDelay);
  EXPECT_FALSE(Button(Form, "SaveButton").isEnabled());
  QStringList Captions;
  for (QRadioButton* Item : Form.findChildren<QRadioButton*>()) {
    Captions << Item->text();
    EXPECT_EQ(Item->isChecked(), Item->text() == QStringLiteral("グラフに合わせる"));
  }
  EXPECT_EQ(Captions, (QStringList{"200×150", "260×195", "320×240", "400×300", "グラフに合わせる"}));
}

TEST_F(CreateGifFormTest, WritesEveryFrameAtTheChosenSizeWithTheDelay) {
  struct TCase { const char* Area; QSize Size; int Delay; };
  const TCase Cases[] = {
      {"320×240", {320, 240}, 20},
      {"200×150", {200, 150}, 0},  // no delay; still looping
      {"グラフに合わせる", kGraphSize, 35},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Area);
    QFile::remove(Target);
    TCreateGifForm Form(M, Bar, Graph(), Graph(), nullptr, Scripted());
    Form.SetSaveFolder(Folder);
    M.SetFramePos(2);
    ChooseArea(Form, C.Area);
    EXPECT_EQ(Form.PictureSize(), C.Size);
    DelayEdit(Form).setValue(C.Delay);
    Button(Form, "CreateButton").click();
    EXPECT_EQ(Graph().size(), kGraphSize) << "the graph has its own size again after the frames";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    EXPECT_TRUE(Button(Form, "SaveButton").isEnabled());
    EXPECT_EQ(M.FramePos(), 2);  // the frame shown before
    Button(Form, "SaveButton").click();
    EXPECT_EQ(AskedFolder, Folder);

    const TGifRead Gif = DecodeGif(ReadFile(Target));
    ASSERT_EQ(Gif.Frames.size(), kFrames);
    for (int I = 0; I < kFrames; ++I) {
      EXPECT_EQ(Gif.Frames[I].size(), C.Size) << I;
      EXPECT_EQ(Gif.Delays[I], C.Delay) << I;
    }
    EXPECT_TRUE(Gif.Loops);
    EXPECT_NE(Gif.Frames[0], Gif.Frames[1]);  // the frames differ: each shows its own value of t
  }
}

// The graph keeps its own size whatever is chosen, made or how the form closes: only the
// frames are painted at the chosen size (it stayed at the chosen size before, and so did the
// record that took the graph's size while the form was open).
TEST_F(CreateGifFormTest, TheGraphKeepsItsOwnSize) {
  const std::pair<const char*, std::function<void(TCreateGifForm&)>> Ways[] = {
      {"閉じる(&X)", [this](TCreateGifForm& F) { Button(F, "CloseButton").click(); }},
      {"window frame", [](TCreateGifForm& F) { F.close(); }},
      {"Esc", [](TCreateGifForm& F) { F.reject(); }},
  };
  for (const auto& [Name, Close] : Ways) {
    TCreateGifForm Form(M, Bar, Graph(), Graph(), nullptr, Scripted());
    Form.show();
    ChooseArea(Form, "260×195");
    EXPECT_EQ(Graph().size(), kGraphSize) << Name;
    QSize DuringFrames;
    QObject::connect(&M, &TGraphManager::FrameChanged, &Form, [&] {
      if (!DuringFrames.isValid()) DuringFrames = Graph().size();  // the first frame painted
    });
    ASSERT_TRUE(Form.CreateGif()) << Name;
    EXPECT_EQ(DuringFrames, QSize(260, 195)) << Name;
    EXPECT_EQ(Graph().size(), kGraphSize) << Name;
    Close(Form);
    EXPECT_FALSE(Form.isVisible()) << Name;
    EXPECT_EQ(Graph().size(), kGraphSize) << Name;
  }
}

TEST_F(CreateGifFormTest, CreatingPausesPlaybackThroughThePlayCommand) {
  TCreateGifForm Form(M, Bar, Graph(), Graph(), nullptr, Scripted());
  Bar.Play();
  QSignalSpy Playing(&Bar, &TAnimationBar::PlayingChanged);
  ASSERT_TRUE(Form.CreateGif());
  EXPECT_FALSE(Bar.IsPlaying());
  EXPECT_FALSE(M.AnimationRunning());
  EXPECT_EQ(PlayCaption(), QStringLiteral("動かす"));
  EXPECT_TRUE(Bar.ForwardAction()->isEnabled());
  ASSERT_EQ(Playing.count(), 1);
  EXPECT_FALSE(Playing[0][0].toBool());
}

TEST_F(CreateGifFormTest, ChangingSizeOrDelayDropsThePreview) {
  TCreateGifForm Form(M, Bar, Graph(), Graph(), nullptr, Scripted());
  const std::pair<const char*, std::function<void()>> Changes[] = {
      {"size", [&] { ChooseArea(Form, "400×300"); }},
      {"delay", [&] { DelayEdit(Form).setValue(50); }},
  };
  for (const auto& [Name, Change] : Changes) {
    ASSERT_TRUE(Form.CreateGif());
    EXPECT_FALSE(Form.Gif().isEmpty());
    Change();
    EXPECT_TRUE(Form.Gif().isEmpty()) << Name;
    EXPECT_FALSE(Button(Form, "SaveButton").isEnabled()) << Name;
    EXPECT_FALSE(Form.SaveGif()) << Name;
  }
  EXPECT_FALSE(QFile::exists(Target));
}

// The preview takes the picture's place before the picture is made: creating it never resizes
// the form, and the picture fits the preview exactly.
TEST_F(CreateGifFormTest, TheFormHasItsFinalSizeBeforeThePreviewComes) {
  struct TCase { const char* Area; QSize Size; };
  const TCase Cases[] = {{"200×150", {200, 150}}, {"400×300", {400, 300}}, {"グラフに合わせる", kGraphSize}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Area);
    TCreateGifForm Form(M, Bar, Graph(), Graph(), nullptr, Scripted());
    Form.show();
    ChooseArea(Form, C.Area);
    Form.adjustSize();
    const QSize Before = Form.size();
    const QLabel& Preview = *Form.findChild<QLabel*>(QStringLiteral("ImageAnimate"));
    EXPECT_EQ(Preview.contentsRect().size(), C.Size);
    ASSERT_TRUE(Form.CreateGif());
    Form.adjustSize();
    EXPECT_EQ(Form.size(), Before);
    EXPECT_EQ(Preview.contentsRect().size(), C.Size);
    Form.close();
  }
}

TEST_F(CreateGifFormTest, SavingAsksBeforeReplacingAFile) {
  TCreateGifForm Form(M, Bar, Graph(), Graph(), nullptr, Scripted());
  ASSERT_TRUE(Form.CreateGif());

  ChosenFile.clear();  // the save dialog cancelled
  EXPECT_FALSE(Form.SaveGif());
  EXPECT_FALSE(QFile::exists(Target));
  EXPECT_TRUE(Questions.isEmpty());

  ChosenFile = Target;
  QFile Old(Target);
  ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
  Old.write("earlier");
  Old.close();
  for (QMessageBox::StandardButton Refusal : {QMessageBox::No, QMessageBox::Cancel}) {
    Answer = Refusal;
    EXPECT_FALSE(Form.SaveGif());
    EXPECT_EQ(ReadFile(Target), QByteArray("earlier"));
  }
  ASSERT_EQ(Questions.size(), 2);
  EXPECT_EQ(Questions[0], Target + QStringLiteral("は既に存在します。\r\n上書きしますか?"));
  Answer = QMessageBox::Yes;
  EXPECT_TRUE(Form.SaveGif());
  EXPECT_EQ(ReadFile(Target), Form.Gif());
}

TEST_F(CreateGifFormTest, ARenderThatFailsShowsWhyAndWritesNothing) {
  struct TCase {
    const char* Name;
    std::function<void()> Arrange;
    const char* Message;
  };
  TNodeData Still;
  Still.InputText = "x^2";
  Still.Options.SetPlotPoints(30);
  const TCase Cases[] = {
      // The stop command during the render, here as the second frame is shown.
      {"stopped",
       [&] {
         QObject::connect(&M, &TGraphManager::FrameChanged, &Bar, [](int Frame) {
           if (Frame == 1) TBusyGuard::RequestStop();
         });
       },
       "キャンセルされました"},
      {"no frames", [&] { Show(Still); }, "GIF アニメのフレームがありません"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Errors.clear();
    TCreateGifForm Form(M, Bar, Graph(), Graph(), nullptr, Scripted());
    C.Arrange();
    EXPECT_FALSE(Form.CreateGif());
    EXPECT_EQ(Errors, QStringList{QString::fromUtf8(C.Message)});
    EXPECT_TRUE(Form.Gif().isEmpty());
    EXPECT_FALSE(Button(Form, "SaveButton").isEnabled());
    EXPECT_EQ(M.FramePos(), 0);
    EXPECT_FALSE(TBusyGuard::Active());
    EXPECT_FALSE(TQuvexParser::CancelRequested.load());
    QObject::disconnect(&M, &TGraphManager::FrameChanged, &Bar, nullptr);
  }
  EXPECT_FALSE(QFile::exists(Target));
}

// Pictures of the bar and of the form with its preview, for a look by eye; both must show
// the widgets at their own size.
TEST_F(CreateGifFormTest, BarAndFormPaint) {
  Bar.ForwardAction()->trigger();
  Bar.adjustSize();
  const QPixmap BarPicture = Bar.grab();
  EXPECT_EQ(BarPicture.size(), Bar.size());
  EXPECT_TRUE(BarPicture.save(QDir::tempPath() + QStringLiteral("/quvex-animation-bar.png")));

  TCreateGifForm Form(M, Bar, Graph(), Graph(), nullptr, Scripted());
  ChooseArea(Form, "200×150");
  ASSERT_TRUE(Form.CreateGif());
  Form.show();
  Form.adjustSize();
  const QLabel& Preview = *Form.findChild<QLabel*>(QStringLiteral("ImageAnimate"));
  ASSERT_NE(Preview.movie(), nullptr);
  EXPECT_EQ(Preview.movie()->frameCount(), kFrames);
  EXPECT_EQ(Preview.movie()->currentImage().size(), QSize(200, 150));
  const QPixmap FormPicture = Form.grab();
  EXPECT_EQ(FormPicture.size(), Form.size());
  EXPECT_TRUE(FormPicture.save(QDir::tempPath() + QStringLiteral("/quvex-create-gif-form.png")));
  Form.close();
}

}  // namespace
}  // namespace qv::test
