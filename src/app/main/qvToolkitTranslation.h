// The toolkit's own texts (the buttons of questions, the file dialogs, the edit menus of text
// boxes) in Japanese, as the rest of the program speaks.
#pragma once

class QCoreApplication;
class QTranslator;

namespace qv {

// Installs the toolkit's Japanese translation ("qtbase_ja" in the toolkit's translations folder)
// into App, whatever the system's language, and returns it (owned by App); null when it is not
// installed on this system, and the toolkit then keeps its English texts.
QTranslator* InstallToolkitTranslation(QCoreApplication& App);

}  // namespace qv
