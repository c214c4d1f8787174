#pragma once
// The date rules of the pay-item launch screens: a date typed in three edits (day, month, year), each
// part optional (0: not given), checked part by part; the checks before saving or launching that look
// at the pay item's register (a missing item, and the reminders of absences, alimony and health plans).
// One table of rules serves every launch screen; only the February text differs between them.
#include <string>

namespace folha {

//! The text of a February day refused in a year not a multiple of 4: the included-item registration
//! says "informados", every other launch screen "infordados".
enum class TTextoFevereiro { Informados, Infordados };

//! Why the date parts are refused; empty when accepted.
std::string MotivoDataInvalida(int prDia, int prMes, int prAno, TTextoFevereiro prTexto);

//! A date of three optional parts.
struct TDataLancamento {
    int Dia = 0, Mes = 0, Ano = 0;
};

//! Whether the last date is earlier than the first, at the precision both have (day, month or year);
//! false when they cannot be compared.
bool DataFinalAntesDaInicial(const TDataLancamento &prInicial, const TDataLancamento &prFinal);

//! A day given beyond the last day of its month (in its year, or the host's current year without one):
//! "Dia inválido para o mês informado."; empty when the day fits.
std::string MotivoDiaForaDoMes(const TDataLancamento &prData);

//! What the register says of a pay item before it is saved or launched.
struct TConferenciaVerba {
    bool Cadastrada = false;
    bool Bloqueia = false; //!< alimony: its data are launched elsewhere
    std::string Avisos[2]; //!< the reminders shown (absences, alimony or health plan)
};
//! The pay item's classification checked against the reminders of absences ("0.007"), alimony
//! ("0.030.0.1", "1.040.0.1") and health plans ("0.030.1.0").
TConferenciaVerba ConfereVerbaLancamento(int prCodVer);

} // namespace folha
