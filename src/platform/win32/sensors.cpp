#include "platform/sensors.h"

namespace orvane {

// Windows has no sensor interface an ordinary user may read without a vendor driver.
SensorReadings read_sensors() { return {}; }

}  // namespace orvane
