// A look at the resource file's chunk structure before the library loads it: the
// library's loader crashes on a file cut short or with chunk sizes that do not fit.
#pragma once

#include <string>

namespace nirk {

// What is wrong with the layout of the data file at `path`, or an empty text when every
// object's properties and chunk lie inside the file and the last one ends with it.
std::string datafile_layout_problem(const std::string &path);

}  // namespace nirk
