#pragma once

#include <string_view>

// Where a simulator run's text goes, piece by piece, as the run makes it: a file or a stream
// instead of a string that grows with every line.
class SimTextSink {
 public:
  virtual ~SimTextSink() = default;
  // Takes the next piece of text. False when nothing more can be written, which ends the run.
  virtual bool Write(std::string_view text) = 0;
};
