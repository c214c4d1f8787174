#pragma once
// The day counts of one employee in the reference month that the proportional pay items read: the
// divisor of the month (30 or the calendar days, by the company's settings and what happened in the
// month), the days worked for proportion and the days of each situation group. The interpreter
// answers "diasmescalc", "diastrab", "diasmestrab" and "diastrabprop" from these counts.
#include "engine/uProporcionalidadeVerba.h"
#include "platform/Currency.h"
#include "platform/ombrel/uRHTypes.h"

#include <array>
#include <vector>

namespace folha::proporcionalidade {

//! A situation (leave) of the employee; dates YYYYMMDD, an end of 0 is an open situation.
struct TSituacaoMes {
    TGruPSit Grupo = TGruPSit::gpsOutras;
    int DataIni = 0, DataFim = 0;
    bool SalFam = false;   //!< BDSALFAMSIT: the family allowance is paid during the situation
    int VerbaDesconto = 0; //!< an item deducts the situation (the salary advance then ignores it)
};

//! The company's proportion settings (TEmpCalc): set means "count the month as 30 days".
struct TEmpresaProp {
    bool Presente = true; //!< the company has calculation settings for the month
    bool PropResEmp = false, PropSitEmp = false, PropFerEmp = false;
    int PropAdmEmp = 0; //!< 0 calendar, 1 thirty when nothing is subtracted, 2 February rule
};

//! What the counts depend on.
struct TDadosMes {
    int Referencia = 0; //!< YYYYMM
    bool Horista = false;
    bool Mensalista = true; //!< types 0 and 3: the 30-day rules of the admission month apply to them only
    bool Integral = false; //!< an integral calculation does not subtract the situations
    TEmpresaProp Empresa;
    int DataAdmissao = 0, DataRescisao = 0; //!< YYYYMMDD, 0 when none
    int DataProjecao = 0;                   //!< projected end of the notice, YYYYMMDD, 0 when none
    bool Reducao = false;                   //!< a working-hours reduction agreement touches the month
    std::vector<TSituacaoMes> Situacoes;
    Currency DiasFerMes; //!< vacation days in the month
    int DataTransEnt = 0;         //!< transfer into the company in the month (YYYYMMDD), 0 when none
    Currency DiasFerMesAntTrans;  //!< vacation days of the month before the transfer-in day
    Currency DiasFalNaoJust;      //!< unjustified whole-day absences of the month
    Currency DiasFaltasNJPeriodo; //!< the same over the calculation's period
    bool Calculo13 = false;       //!< a 13th-salary calculation (advance, 13th salary, complement)
};

//! The counts of the month.
struct TDiasMes {
    int DiasDoMes = 30;                      //!< calendar days of the reference month
    int DiaAdm = 0;                          //!< day of the admission when it falls in the month
    int DiaRes = 0;                          //!< day of the termination when it falls in the month
    Currency DiasMesCalc;                    //!< divisor of the month
    Currency DiasMesTrab;                    //!< days of the divisor worked (admission and termination only)
    Currency DiasTrab;                       //!< days worked (situations, vacation, admission, termination)
    Currency DiasSitMes;                     //!< situation days of the month, at most the calendar days
    std::array<Currency, 13> DiasSitGrupo{}; //!< situation days by TGruPSit ordinal
    Currency DiasSitSalFam;                  //!< days of situations during which the family allowance is paid
    Currency DiasSitSemDesconto;             //!< days of situations that no item deducts
    Currency DiasFerMes;
    bool AdmMes() const { return DiaAdm != 0; }
    bool ResMes() const { return DiaRes != 0; }
};

//! Which events of the month a count leaves out (the interpreter's day names pass them as flags).
struct TOpcoesDias {
    bool Sit = true, Fer = true, Adm = true, Resc = true;
    bool Meses13 = false; //!< the divisor of the 13th-salary months: always the calendar days
    bool Fal = false;     //!< the unjustified absences are days not worked
    bool Tran = true;     //!< the days before a transfer into the company are not worked
    bool FalPer = false;  //!< the absences of the calculation's period instead of the month's
};

//! Days of the situation within the month (0 when it does not touch it).
int DiasDaSituacaoNoMes(const TSituacaoMes &prSit, int prReferencia);

//! Days of the month covered by some situation, each day counted once.
int DiasSitNoMes(const TDadosMes &prDados);

//! The divisor of the month: 30 or the calendar days, decided by the first event of the month that has
//! a company setting (termination, situations, vacation, admission).
Currency DiasMesCalc(const TDadosMes &prDados, const TOpcoesDias &prOpcoes = {});

//! Days of the divisor prDivisor worked, leaving out the events the options name.
Currency DiasMesTrab(const TDadosMes &prDados, Currency prDivisor, const TOpcoesDias &prOpcoes);

//! Days worked, on a base of 30 or the calendar days, leaving out the events the options name.
Currency DiasTrab(const TDadosMes &prDados, Currency prDivisor, const TOpcoesDias &prOpcoes = {});

//! The counts of the employee in the month.
TDiasMes ContaDiasMes(const TDadosMes &prDados);

//! Copies the counts into what the proportionality rules read.
void PreencheContagens(const TDadosMes &prDados, const TDiasMes &prDias, TContagens &prContagens);

} // namespace folha::proporcionalidade
