#pragma once

#include "data/paramrecdef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace strovia {

// The interface through which every part of the system reads and writes the
// typed values of one parameter record. Getters and setters fail when the
// definition lacks the parameter, when it has another type or when the
// element index is out of bounds.
class IParamRecord {
public:
  virtual ~IParamRecord() = default;
  virtual TRecId GetRecId() const = 0;
  virtual const TParamDescriptor& GetDescriptorAtIdx(int AIdx) const = 0;
  virtual int GetCount() const = 0;
  virtual bool GetBoolean(TParId AParId, int AIdx) const = 0;
  virtual double GetDouble(TParId AParId, int AIdx) const = 0;
  virtual int32_t GetLongint(TParId AParId, int AIdx) const = 0;
  virtual const std::string& GetString(TParId AParId, int AIdx) const = 0;
  virtual void SetBoolean(TParId AParId, int AIdx, bool AValue) = 0;
  virtual void SetDouble(TParId AParId, int AIdx, double AValue) = 0;
  virtual void SetLongint(TParId AParId, int AIdx, int32_t AValue) = 0;
  virtual void SetString(TParId AParId, int AIdx, const std::string& AValue) = 0;
};

// Values of one record in four typed arrays sized by its definition; they
// start as false, 0 and empty. The definition must outlive the record.
class TParamRecord : public IParamRecord {
public:
  explicit TParamRecord(const TParamRecDef& AConfiguration);

  const TParamRecDef& GetRecDef() const { return FRecDef; }
  TRecId GetRecId() const override { return FRecDef.GetRecId(); }
  const TParamDescriptor& GetDescriptorAtIdx(int AIdx) const override {
    return FRecDef.GetDescriptorAtIdx(AIdx);
  }
  int GetCount() const override { return FRecDef.GetCount(); }

  bool GetBoolean(TParId AParId, int AIdx) const override;
  double GetDouble(TParId AParId, int AIdx) const override;
  int32_t GetLongint(TParId AParId, int AIdx) const override;
  const std::string& GetString(TParId AParId, int AIdx) const override;
  void SetBoolean(TParId AParId, int AIdx, bool AValue) override;
  void SetDouble(TParId AParId, int AIdx, double AValue) override;
  void SetLongint(TParId AParId, int AIdx, int32_t AValue) override;
  void SetString(TParId AParId, int AIdx, const std::string& AValue) override;

private:
  const TParamRecDef& FRecDef;
  std::vector<bool> BooleanParams;
  std::vector<double> DoubleParams;
  std::vector<int32_t> LongintParams;
  std::vector<std::string> StringParams;
};

} // namespace strovia
