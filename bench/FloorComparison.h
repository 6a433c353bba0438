#pragma once
// The program side by side with the floor: a minimal Qt Widgets program that
// shows the globe and repaints a freshly composed copy of it at the show's
// 10 Hz (floor_program.cpp), playing the same song with paplay at the same
// buffering. Both run on the same private servers in the same run, in
// alternating phases, so each ratio is measured afresh every time.
#include "bench/PowerRig.h"

struct TComparisonTimes {
  double StoppedSeconds = 10;
  double PlayingSeconds = 20;
  double ShowSeconds = 60;  // of Snow fairy, before memory is read
  int Rounds = 3;           // each figure is the median over the rounds; 0: start-up only
  int FirstPaints = 10;     // starts of each, interleaved
};

// Prints every phase as it is measured, then the targets table.
void CompareWithFloor(TServers& servers, const TComparisonTimes& times);

// Start-up alone: exec to first paint and the CPU spent until then.
void CompareStarts(TServers& servers, int count);
