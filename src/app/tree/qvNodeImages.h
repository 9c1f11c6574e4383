// The pictures of the tree's nodes, by image index: a plot kind's number for graphs and
// composite folders, kFolderImage for plain folders.
#pragma once

#include <QIcon>

namespace qv {

QIcon NodeImage(int Index);

}  // namespace qv
