// What the options dialog asks the user outside itself, as functions: the program uses the
// toolkit's message box and colour dialog, tests answer with functions of their own.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "qvSettings.h"

class QWidget;

namespace qv {

struct TOptionFormDialogs {
  // A refusal the user acknowledges.
  std::function<void(QWidget* Parent, const QString& Text)> ShowMessage;
  // A colour chosen starting from Initial (0x00BBGGRR); nothing when the user cancelled.
  std::function<std::optional<TColor>(QWidget* Parent, TColor Initial)> ChooseColor;

  // The toolkit's message box and colour dialog.
  static TOptionFormDialogs Modal();
};

}  // namespace qv
