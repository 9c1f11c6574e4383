// The tree's node: a QTreeWidgetItem that owns the record of a graph or composite folder (none
// for a plain folder), so that deleting a node frees its record with it.
#pragma once

#include <QTreeWidgetItem>
#include <memory>

#include "qvSettings.h"

namespace qv {

class TNaviItem : public QTreeWidgetItem {
 public:
  static constexpr int kType = QTreeWidgetItem::UserType + 1;

  explicit TNaviItem(std::unique_ptr<TNodeData> ARecord)
      : QTreeWidgetItem(kType), Record(std::move(ARecord)) {}

  std::unique_ptr<TNodeData> Record;
};

}  // namespace qv
