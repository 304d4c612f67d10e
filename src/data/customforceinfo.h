#pragma once

namespace strovia {

// What a segment needs to know of a custom force element to tell whether the
// element acts in it. The design's custom force elements implement it; keeping
// it this small lets segment data stay independent of the design object.
class TCustomForceInfo {
public:
  virtual ~TCustomForceInfo() = default;

  virtual bool IsEnabled() const = 0;
  // True when the element acts only in the segments that mark it.
  virtual bool GetSegmentMode() const = 0;
  // Bit of a segment's custom force flags that marks the segment for this element.
  virtual int GetSegmentFlagIndex() const = 0;

protected:
  TCustomForceInfo() = default;
  TCustomForceInfo(const TCustomForceInfo&) = default;
  TCustomForceInfo& operator=(const TCustomForceInfo&) = default;
};

} // namespace strovia
