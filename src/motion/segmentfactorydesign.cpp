#include "motion/segmentfactory.h"

// Interim: the parts of the update that read the design object.
namespace strovia {

void TSegmentFactory::SetGlobData(TGlobData* AGlobData) { FGlobData = AGlobData; }
void TSegmentFactory::BuildDesignNetwork(TSegment&) {}
TGlobalMode TSegmentFactory::GetMode() const { return gmodLinear; }
double TSegmentFactory::CurveStartPosition() const { return 0; }
bool TSegmentFactory::HasLinearMotor() const { return false; }
bool TSegmentFactory::DriveSupportsCurve(int) const { return true; }
bool TSegmentFactory::CanDissipateRegeneration() const { return false; }
void TSegmentFactory::CenterCycle() {}
void TSegmentFactory::UpdateLevitor() {}
void TSegmentFactory::UpdateTemperatures() {}
bool TSegmentFactory::ExtMotorTemperatureWarning() const { return false; }

} // namespace strovia
