#pragma once
// The main window's printing: Print, Print Preview and Print Setup of the
// map, with the one printer whose setup every printing of the program uses
// (the plan window prints through printer() as well).

#include <QObject>
#include <memory>

class QPrinter;
class QWidget;

namespace kiv {

class CKivDoc;
class CommandTable;
struct MapState;

class PrintCommands : public QObject {
    Q_OBJECT
public:
    // Binds the three commands; the frame (`dialogParent`) owns the object.
    PrintCommands(CommandTable& commands, const CKivDoc& doc, MapState& state,
                  QWidget* dialogParent);
    ~PrintCommands() override;

    QPrinter& printer() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace kiv
