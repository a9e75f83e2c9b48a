#pragma once
// The in-place editor of a grid's cell, as the user opens it.
#include <QLineEdit>
#include <QTableView>

// Opens the editor on a cell of a data row (row 1 is the first), caret at the end; nullptr
// when the cell opens none.
inline QLineEdit* OpenCellEditor(QTableView* view, int row, int col) {
  const QModelIndex index = view->model()->index(row - 1, col);
  view->setCurrentIndex(index);
  view->edit(index);
  auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(index));
  if (editor) editor->end(false);
  return editor;
}
