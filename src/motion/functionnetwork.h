#pragma once

namespace strovia {

class TGlobData;
class TSegment;
struct TDesignMethods;

// Number of sampled functions of every segment (global indices 0..62).
inline constexpr int FunctionNetworkSize = 63;

// Appends the 63 sampled functions of the calculation network to ASegment, in
// index order, bound to the design's methods and to the segment's own data.
// The segment must have no functions yet (std::logic_error otherwise).
// The design object and the segment's data must outlive the functions.
void BuildFunctionNetwork(TSegment& ASegment, TGlobData& AGlobData);
// The methods of AGlobData the network reads; AGlobData must outlive them.
TDesignMethods BindDesignMethods(TGlobData& AGlobData);
// The same with the design's methods given one by one (tests, benchmarks).
void BuildFunctionNetwork(TSegment& ASegment, const TDesignMethods& AMethods);

} // namespace strovia
