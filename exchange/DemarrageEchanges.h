#pragma once
// The start-up of the exchanges library (dBase files, national XML imports): installs what the
// lower libraries reach through hooks. Run once by the program after the domain's start-up; a
// second run does nothing new.
namespace korvale {

void InitialiserEchanges();

}  // namespace korvale
