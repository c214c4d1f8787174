#pragma once
// Proportionality of a pay item in a calculation that is not integral: the item's integral value
// (the value for a whole month) scaled to the part of the month, of the year or of the vacation the
// employee is entitled to, the rule chosen by the item's classification, with one explanation line
// per rule. The interpreter fills the counts of the employee and the month and applies the result.
#include "platform/Currency.h"

#include <string>

namespace folha::proporcionalidade {

//! The day and month counts of the employee and the month that the rules read.
struct TContagens {
    // month
    Currency DiasMesCalc = Currency::FromUnits(30); //!< days of the month for the calculation (30 or calendar)
    Currency DiasTrabProp;                          //!< days worked that count for proportion
    Currency DiasMesTrab;                           //!< days of the month worked (admission, termination)
    Currency DiasSitProp, DiasFerProp;              //!< situation / vacation days from the item's launch date
    Currency DiasFer, DiasMesCalcFer = Currency::FromUnits(30);
    // situations of the month, by group
    Currency DiasSitMat, DiasSitMatEmp, DiasSitAuxDoe, DiasSitAuxDoe15, DiasSitAuxDoeAtestado, DiasSitDoeRelTrab,
        DiasSitAciTrab, DiasSitAciTrab15, DiasSitAciTrabAtestado, DiasSitServMil, DiasSitApoInval, DiasSitMandSind,
        DiasSitLicSemVenc, DiasSitOutras;
    // termination
    Currency DiasAvisoIndenizado, DiasFeriasRescProp, DiasFeriasRescVenc, DiasFeriasRescDobr, MesesFeriasIndenizado;
    // 13th salary
    Currency Meses13, Meses13Indenizado, MesesMatEmp13, MesesAciTrab13, MesesDoeRelTrab13, MesesServMilitar13,
        DiasMatProgEmp13;
    Currency MesesMat13; //!< maternity months of the leaves whose pay the social security bears (not the employer's)
    Currency PercAd13Sal = Currency::FromUnits(50);
    // vacation reference month
    bool CalcRefFerias = false;
    Currency DiasFerias, DiasAbono, DiasFeriasDob, DiasAbonoDob;
    // the month as a whole (family allowance, additionals, salary advance)
    Currency DiasTrab; //!< days worked (situations and vacation subtracted)
    Currency DiasDoMes = Currency::FromUnits(30), DiasSitMes, DiasFerMes;
    Currency DiasSitSalFam;      //!< group days of the situations that keep the family allowance
    Currency DiasSitSemDesconto; //!< group days of the situations that no item deducts
    bool AdmMes = false, Fevereiro = false;
    int DiaRes = 0;                                           //!< day of the termination in the month, 0 when none
    Currency Meses13ComAfastamento;                           //!< 13th-salary months counting the leaves
    bool Provisao = false;                                    //!< a provision calculation
    int TipoColaborador = 0;                                  //!< 2 and 4 are hourly
    int IncidInsalub = 0, IncidPericul = 0, IncidNoturno = 0; //!< 2: on the minimum wage
    bool PropSitEmp = false, PropFerEmp = false;              //!< the company's settings (set: 30 days)
    int PropAdmEmp = 0;
    int TipoAdSal = 0;       //!< salary advance: 0 percentage, 1 amount, 2 proportional
    Currency PercValorAdSal; //!< percentage of the salary advance
};

//! The item as the rules see it.
struct TItem {
    std::string Classificacao;       //!< dotted, "7.050.1.0"
    Currency ValorInt;               //!< the integral value I
    Currency PropAno;                //!< months of the year the item covers (associated items)
    int Prop = 0;                    //!< days the item covers (items configured at a level)
    bool ConfiguradaEmNivel = false; //!< the item came from a union, cost-centre, job-function, company or employee row
    std::string FormRef, FormRefAux; //!< its formulas (a "MESES13" there receives the months of the twelfths)
    Currency Valor;                  //!< the value the formula gave (kept when no rule applies)
    bool ValorCongelado = false;     //!< the value was typed and its formula does not run
    bool Proporcional = true;        //!< the register makes the item proportional
    std::string FormValRegistrada;   //!< the value formula of the register
    std::string DescFormVal;         //!< the explanation written so far
};

struct TResultado {
    bool Aplicada = false;     //!< a rule replaced the value (the caller then applies no day proportion)
    bool AlterouValor = false; //!< some rule changed the value (also those that leave Aplicada clear)
    int Dias = 0;              //!< the days of the family-allowance rule
    Currency Valor;
    std::string Linhas;    //!< explanation lines, each after a carriage return
    Currency DiasTrabProp; //!< the day count of the rules that keep one
    bool AlterouRef = false, AlterouRefAux = false;
    bool RecalcularRateio = false; //!< a vacation rule under the company's vacation proportion: split again
    Currency NovaRef; //!< the months written into the reference (auxiliary) formula's result
};

//! The proportional value of an item in a non-integral calculation (the rules of the month, of the
//! termination, of the 13th salary and of the vacation reference month; the family allowance and the
//! salary advance have rules of their own in the interpreter and are not applied here).
TResultado Proporcionaliza(const TItem &prItem, const TContagens &prDias);

//! The whole proportionality step of an item once its value and integral value are known: the months
//! of an associated item first, then, in an integral calculation or for an item that is not
//! proportional, the integral rules (13th-salary twelfths, vacation thirtieths, the proportional salary
//! advance), else the rules of Proporcionaliza.
TResultado ProporcionalidadeVerba(const TItem &prItem, const TContagens &prDias, bool prIntegral);

//! A count as the explanation lines write it: no decimals when whole, else with "," ("7", "7,5").
std::string CurrToStr(Currency prValor);

} // namespace folha::proporcionalidade
