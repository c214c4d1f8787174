#pragma once
// Due dates of the company's taxes. The GPS (INSS of a competence) is due on the 20th of the month
// after the competence; when that day is not a working day (weekend, or a holiday of the company's
// state and city) it is brought forward to the working day before it. A 13th-salary competence is
// handed in as 1 November of its year, which gives 20 December.
#include "platform/TComponent.h"
#include "platform/TDateTime.h"

#include <string>

namespace folha {

class TSQLMGR;

class TVencimentoImp {
public:
    //! The due date of the tax prCodImp of the company for the competence whose date is prCompetencia.
    //! prTipoApuracao is the assessment period of the tax (6 monthly, the GPS); every kind is due as
    //! the GPS here. prSQL (optional) is the caller's query object, prAntecipa brings a due date that
    //! falls on a day without banking forward (false: postponed to the next working day), prUF a state
    //! that replaces the company's for its holidays ("": the company's).
    static TDateTime GetVencimento(TComponent *prOwner, TDateTime prCompetencia, int prTipoApuracao, int prCodImp,
                                   TSQLMGR *prSQL, int prCodEmp, bool prAntecipa, const std::string &prUF);
};

} // namespace folha
