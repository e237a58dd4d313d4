/*
 * Fills the decimal and the degree-minute-second groups from the view's box center, and turns the
 * chosen group back into a position.
 */
#include "map/CenterMapAt.h"

#include "geo/CoordinateText.h"

namespace kiv {

DmsFields DmsFieldsFromDegrees(double value) {
    const Dms dms = TruncatedDms(value);
    return {value < 0 ? -dms.degrees : dms.degrees, dms.minutes, dms.seconds};
}

double DegreesFromDmsFields(const DmsFields& fields) {
    // Minutes and seconds become a positive fraction that the degrees' sign then directs: -12, 30,
    // 0 gives 0.5 and so -12.5, not -11.5.
    const double fraction = (fields.minutes + fields.seconds / 60) / 60;
    return fields.degrees < 0 ? fields.degrees - fraction : fields.degrees + fraction;
}

CenterMapAtValues OpenCenterMapAt(const Viewport& view) {
    CenterMapAtValues values;
    values.decimal = view.BoxCenter();
    values.latitudeDms = DmsFieldsFromDegrees(values.decimal.lat);
    values.longitudeDms = DmsFieldsFromDegrees(values.decimal.lon);
    return values;
}

GeoPoint CenterMapAtTarget(const CenterMapAtValues& values) {
    if (values.use != CenterMapAtUse::Dms) return values.decimal;
    return {DegreesFromDmsFields(values.latitudeDms), DegreesFromDmsFields(values.longitudeDms)};
}

} // namespace kiv
