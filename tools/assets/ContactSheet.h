#pragma once
#include <string>

// One PNG showing every picture of the inventory on a checkerboard (so that
// see-through parts show), each labelled with its file name.
bool WriteContactSheet(const std::string& pngPath);
