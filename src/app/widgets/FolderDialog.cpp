#include "app/widgets/FolderDialog.h"

#include <QDialogButtonBox>
#include <QDir>

namespace kiv {

CFolderDialog::CFolderDialog(QString& result, const QString& title, const QString& startFolder,
                             QWidget* parent)
    : QFileDialog(parent), result_(result) {
    setObjectName("folderDialog");
    // Our own dialog on every desktop: the behaviour of Select must not
    // depend on the desktop's file chooser.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    setAcceptMode(QFileDialog::AcceptOpen);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Choose folder") : title);
    setLabelText(QFileDialog::Accept, "Select");
    if (!startFolder.isEmpty() && QDir(startFolder).exists()) setDirectory(startFolder);
    // Only the folders matter: no name to type, no type to choose.
    for (const char* name : {"fileNameEdit", "fileNameLabel", "fileTypeCombo", "fileTypeLabel"})
        if (QWidget* child = findChild<QWidget*>(name)) child->hide();
    // Without those rows, Select sits beside Cancel under the list.
    if (auto* buttons = findChild<QDialogButtonBox*>("buttonBox"))
        buttons->setOrientation(Qt::Horizontal);
}

void CFolderDialog::accept() {
    result_ = QDir::toNativeSeparators(directory().absolutePath());
    QDialog::accept();
}

} // namespace kiv
