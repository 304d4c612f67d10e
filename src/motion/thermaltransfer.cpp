/*
 * Builds first-order thermal models from the design data and applies them to one spectral value at
 * a time. The two FFT helpers rebuild their model from AGlobData on every call.
 */
#include "motion/thermaltransfer.h"

#include "data/coolingdata.h"
#include "data/globdata.h"
#include "data/motordata.h"
#include "data/paramid.h"

#include <algorithm>

namespace strovia {

TComplex TThermalModel::Transfer(TComplex V, double W, int N) const {
  // A design without motors still has one winding to heat.
  const double PerMotor = R / std::max(Motors, 1);
  // Example: R 0.5 and two motors at W 0 give Y = 0.25 V plus Ambient * N.
  TComplex Y = V * PerMotor / TComplex(1.0, W * Tau);
  if (W == 0)
    Y += Ambient * N;
  return Y;
}

TComplexFreqFunc TThermalModel::AsFunction() const {
  // The model is captured by copy, so the function stays valid after this object is gone and does
  // not see later changes to it.
  return [Model = *this](TComplex V, double W, int N) { return Model.Transfer(V, W, N); };
}

TThermalModel MotorThermalModel(const TGlobData& AGlobData) {
  TThermalModel Model;
  Model.Motors = AGlobData.GetNoOfMotors();
  Model.Ambient = AGlobData.GetAmbTemp();
  // Without cooling data R stays 0, so only the ambient term survives.
  if (const TCoolingData* Cooling = AGlobData.GetCoolingData()) {
    Model.R = Cooling->GetThermRes();
    Model.Tau = Cooling->GetThermTimeConst();
  }
  return Model;
}

TThermalModel VirtualThermalModel(const TGlobData& AGlobData) {
  TThermalModel Model;
  Model.Motors = AGlobData.GetNoOfMotors();
  if (const TMotorData* Motor = AGlobData.GetMotorData()) {
    Model.R = Motor->GetPar().GetDouble(parThermResVirt, 0);
    Model.Tau = Motor->GetPar().GetDouble(parThermTimeConstVirt, 0);
  }
  return Model;
}

TComplex CalcFFTMotorTemp(const TGlobData& AGlobData, TComplex V, double W, int N) {
  return MotorThermalModel(AGlobData).Transfer(V, W, N);
}

TComplex CalcFFTVirtTemp(const TGlobData& AGlobData, TComplex V, double W, int N) {
  return VirtualThermalModel(AGlobData).Transfer(V, W, N);
}

} // namespace strovia
