#pragma once
// File dialog filters written as the original dialogs give them,
// "Description (*.ext)|*.ext|All Files (*.*)|*.*||", in Qt's form
// "Description (*.ext);;All Files (*)": the patterns of each pair stand in
// the parentheses, and "*.*" (every file on Windows) becomes "*".

#include <QString>

namespace kiv {

QString QtFileFilter(const QString& pairs);

} // namespace kiv
