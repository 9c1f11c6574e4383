// A main window whose questions a script answers, with its settings and documents in a scratch
// folder, and the tree's nodes found by their text.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <memory>

#include "MainForm.h"
#include "ScriptedDialogs.h"
#include "qvNaviTree.h"

namespace qv {

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Dir.filePath(QStringLiteral("settings")));
    NewForm();
  }
  void TearDown() override { Form.reset(); }

  void NewForm() {
    Form.reset();
    auto Script = std::make_unique<TScriptedDialogs>();
    Dialogs = Script.get();
    Form = std::make_unique<TMainForm>(std::move(Script));
  }
  // A copy of the example document in the scratch folder.
  QString DemoCopy(const QString& Name = QStringLiteral("demo.qvp")) {
    const QString Path = Dir.filePath(Name);
    QFile::remove(Path);
    EXPECT_TRUE(QFile::copy(QStringLiteral(QUVEX_DEMO_DOCUMENT), Path));
    QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner);
    return Path;
  }
  QString Scratch(const QString& Name) const { return Dir.filePath(Name); }
  // Saves the document as Name in the scratch folder ("名前を付けて保存") and opens it again in a
  // new window.
  void SaveAndReopen(const QString& Name) {
    const QString Path = Scratch(Name);
    Dialogs->Files.push_back({Path, {}});
    ASSERT_TRUE(Form->FileSaveAs());
    NewForm();
    ASSERT_TRUE(Form->OpenDocument(Path));
  }
  // The first node whose text is Text; null when there is none.
  QTreeWidgetItem* Node(const QString& Text) const {
    for (QTreeWidgetItemIterator It(&Form->NaviTree()); *It; ++It)
      if ((*It)->text(0) == Text) return *It;
    return nullptr;
  }
  void Select(const QString& Text) {
    QTreeWidgetItem* Item = Node(Text);
    ASSERT_NE(Item, nullptr) << Text.toStdString();
    Form->NaviTree().setCurrentItem(Item);
  }
  QAction* Action(const char* Name) const { return Form->findChild<QAction*>(QLatin1String(Name)); }
  static QByteArray Bytes(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
  }

  QTemporaryDir Dir;
  TScriptedDialogs* Dialogs = nullptr;
  std::unique_ptr<TMainForm> Form;
};

}  // namespace qv
