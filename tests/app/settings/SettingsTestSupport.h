// Test support: every stored field of the settings records as a named number, so whole records
// can be compared and checked for changes; records with every stored field changed; a settings
// file of each test in a folder of its own.
#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include <string>
#include <utility>
#include <vector>

#include "qvAppSettings.h"

// Readable failure messages for the Qt values and the application settings.
void PrintTo(const QString& Text, std::ostream* Out);
void PrintTo(const QRect& Rect, std::ostream* Out);
namespace qv {
void PrintTo(const TAppSettings& App, std::ostream* Out);
}

namespace qv::test {

using TFieldList = std::vector<std::pair<std::string, double>>;

// The fields kept in the settings file, in a fixed order.
TFieldList StoredFields(const TPlot2DSetting& S);
TFieldList StoredFields(const TPlot3DSetting& S);

// Every stored field set to a valid value other than its default.
TPlot2DSetting Changed2D();
TPlot3DSetting Changed3D();
TAppSettings ChangedApp();

// The whole text of a file.
QString IniText(const QString& FileName);
// The lines of one [Section] of an INI text.
QStringList SectionLines(const QString& Text, const QString& Section);

class SettingsFileTest : public ::testing::Test {
 protected:
  QString FileName() const { return FDir.filePath(QStringLiteral("settings.ini")); }
  std::unique_ptr<QSettings> Store() const {
    return std::make_unique<QSettings>(FileName(), QSettings::IniFormat);
  }

 private:
  QTemporaryDir FDir;
};

}  // namespace qv::test
