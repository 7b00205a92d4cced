#include "shell/BulkTinLetters.h"

#include <stdexcept>

namespace BulkTinLetters {

void PrintW9(Viewer&) { throw std::runtime_error("The W-9 letters are not available yet"); }

void PrintResultsReport(Viewer&, bool) { throw std::runtime_error("The results report is not available yet"); }

}  // namespace BulkTinLetters
