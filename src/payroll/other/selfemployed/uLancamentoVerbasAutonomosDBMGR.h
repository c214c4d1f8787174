#pragma once
// The two registers of pay items a self-employed service calculation adds (QRHF_BASE_TVSTER) and leaves out
// (QRHF_BASE_TVNTER) for a third party.
#include "payroll/other/selfemployed/uLancamentoVerbasNaoAutonomosDBMGR.h"
#include "payroll/other/selfemployed/uLancamentoVerbasSimAutonomosDBMGR.h"
