#pragma once
// Reference months: integers YYYYMM.
#include "platform/Referencia.h"
#include "platform/TDateTime.h"

namespace folha {

//! The reference `months` months after (or before, when negative) `referencia`.
int IncReferencia(int referencia, int months = 1);
//! Same day `months` months later, the day clamped to the length of the target month.
TDateTime IncMonth(TDateTime date, int months = 1);
TDateTime PrimeiroDiaMes(int referencia);
TDateTime UltimoDiaMes(int referencia);
//! A valid YYYYMM (month 1..12, year 1900..9999).
bool ReferenciaValida(int referencia);
//! Months from `de` to `ate` (202501 to 202503 is 2).
int MesesEntre(int de, int ate);
//! A date as the YYYYMMDD key payment dates are stored under (0 without a date).
int AnoMesDia(TDateTime d);
//! The date of a YYYYMMDD key.
TDateTime DataDaChave(int chave);

} // namespace folha
