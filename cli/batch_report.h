// The printed report of a batch, as the plotting module is asked to draw it: the conditions from
// the command line, the standard and the columns from the report's spool, a summary of the
// rows' fates, and the spool's rows.
#pragma once

#include "cli/batch_run.h"
#include "cli/command_line.h"
#include "cli/report_spool.h"
#include "drawing/report_request.h"

namespace tintovar::cli {

// The request for the rows of `samples`, whose header is `header`, with the summary of the
// result's values where it holds one; out is left to the caller.
drawing::ReportRequest reportRequest(const Options& options, BatchResult& result,
                                     const SpoolHeader& header, SpoolReader& samples);

}  // namespace tintovar::cli
