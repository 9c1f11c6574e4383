// Reading and writing one entry of the settings file in its stored form: integers and colours
// (0x00BBGGRR) as whole decimal numbers, Booleans as 0 or 1, the one real as the 8 bytes of a
// little-endian IEEE double, folders as text. The list of entries is written once
// (ExchangeSettings) and walked by a reader or a writer, so both handle the same entries.
#pragma once

#include <QSettings>
#include <QString>

#include "qvAppSettings.h"

namespace qv {

struct TIntRange {
  int Min, Max;
};

class TSettingsIO {
 public:
  explicit TSettingsIO(QSettings& Store) : FStore(Store) {}
  TSettingsIO(const TSettingsIO&) = delete;
  TSettingsIO& operator=(const TSettingsIO&) = delete;
  virtual ~TSettingsIO();

  // Closes the group of the entries before and opens Name.
  void Section(const QString& Name);

  // Each exchanges one entry of the current group. A reader replaces Value only with a stored
  // value of the entry's type and range and says whether it did; a writer stores Value and
  // returns false.
  virtual bool Integer(const QString& Key, int& Value, TIntRange Range) = 0;
  virtual bool Boolean(const QString& Key, bool& Value) = 0;
  virtual bool Color(const QString& Key, TColor& Value) = 0;
  virtual bool Real(const QString& Key, double& Value, double Min, double Max) = 0;
  // An absolute folder, kept without a trailing '/'.
  virtual bool Folder(const QString& Key, QString& Value) = 0;
  // An entry that is written with a fixed value and never read back.
  virtual void WriteOnly(const QString& Key, int Value) = 0;

 protected:
  QSettings& FStore;

 private:
  bool FInGroup = false;
};

class TSettingsReader final : public TSettingsIO {
 public:
  using TSettingsIO::TSettingsIO;
  bool Integer(const QString& Key, int& Value, TIntRange Range) override;
  bool Boolean(const QString& Key, bool& Value) override;
  bool Color(const QString& Key, TColor& Value) override;
  bool Real(const QString& Key, double& Value, double Min, double Max) override;
  bool Folder(const QString& Key, QString& Value) override;
  void WriteOnly(const QString&, int) override {}
};

class TSettingsWriter final : public TSettingsIO {
 public:
  using TSettingsIO::TSettingsIO;
  bool Integer(const QString& Key, int& Value, TIntRange Range) override;
  bool Boolean(const QString& Key, bool& Value) override;
  bool Color(const QString& Key, TColor& Value) override;
  bool Real(const QString& Key, double& Value, double Min, double Max) override;
  bool Folder(const QString& Key, QString& Value) override;
  void WriteOnly(const QString& Key, int Value) override;
};

// Walks every entry of the settings, group by group, in their stored order.
void ExchangeSettings(TSettingsIO& IO, TAppSettings& App, TPlot2DSetting& S2, TPlot3DSetting& S3);

// Path without its trailing '/' (the root "/" stays as it is).
QString WithoutTrailingSlash(QString Path);

}  // namespace qv
