/*
 * Shows the aircraft names in the shared list dialog and returns the selected one as core text.
 */
#include "app/planwindow/LoadAircraftDialog.h"

#include "app/widgets/CoreText.h"

#include <QListWidget>

namespace kiv {

LoadAircraftDialog::LoadAircraftDialog(const AircraftProfileList& aircraft, QWidget* parent)
    : ListChoiceDialog("Load Aircraft", "aircraftList", aircraft.names, aircraft.preselected,
                       parent) {}

std::optional<std::string> LoadAircraftDialog::chosen() const {
    const QListWidgetItem* item = list()->currentItem();
    // Qt keeps current and selected apart: a row can be current without being selected, and that
    // counts as no choice.
    if (item == nullptr || !item->isSelected()) return std::nullopt;
    return ToCoreText(item->text());
}

} // namespace kiv
