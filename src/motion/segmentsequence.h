#pragma once

namespace strovia {

class TSegment;

// The ordered segments of a cycle as a segment sees them: how many there are
// and which one stands at an index. The segment factory implements it; a
// segment uses it to find its predecessor.
class TSegmentSequence {
public:
  virtual ~TSegmentSequence() = default;

  virtual int GetSegmentCount() const = 0;
  virtual TSegment& GetSegment(int AIndex) const = 0;

protected:
  TSegmentSequence() = default;
  TSegmentSequence(const TSegmentSequence&) = default;
  TSegmentSequence& operator=(const TSegmentSequence&) = default;
};

} // namespace strovia
