/*
 * Describes the hide delay to the engine under its field name.
 */
#include "foundation/HideByTime.h"

#include "engine/core/FieldInfo.h"

void HideByTime::DescribeFields() {
    engine::TypeDescription::Describe<HideByTime>("HideByTime", "Behaviour")
        .Field("_timeHide", &HideByTime::_timeHide, false);
}
