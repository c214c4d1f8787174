#pragma once
// The exclusion rules of the configuration levels applied to an employee's pay items: a rule of a
// level cancels the item it names for the days it covers (the whole item when it covers the month),
// or, with a condition, when the condition holds. Each cancelled item is recorded with the origin of
// the level whose rule cancelled it.
#include "platform/Currency.h"
#include "platform/ombrel/uRHTypes.h"

#include <functional>
#include <string>

namespace folha {

class TVerbaCalc;
class TVerbasCalc;

namespace verbasnao {

//! The origin recorded for an item cancelled by a rule of a level (tovnSind .. tovnTerc); tovNenhum
//! for an origin that is not a level.
TOrVerba OrigemExclusao(TOrVerba prOrigemRegra);

//! Runs a rule's condition for the item; throws with the evaluator's message on an error.
using TCondicao = std::function<bool(TVerbaCalc &prRegra, TVerbaCalc &prVerba)>;

//! Applies the rules of prNao to prVerbas for a calculation of type prTipoCalculo (a TTipoCalculoRH
//! ordinal) in the reference prReferencia (YYYYMM). With prSomenteRescisao only items of the
//! termination classes (first level "7") are touched. A rule with a condition needs prCondicao (rules
//! with a condition are skipped without it). An error in a condition stops the remaining rules and is
//! answered as the text the clerk is shown; empty when every rule ran.
std::string AplicaVerbasNao(TVerbasCalc &prVerbas, TVerbasCalc &prNao, TVerbasCalc *prConsolidadas, int prTipoCalculo,
                            int prReferencia, bool prSomenteRescisao, const TCondicao &prCondicao);

//! What the situation rule of an item does to it.
enum class TEfeitoSituacao { esNenhum, esRegistra, esApaga };

//! The month as the situation rules of the items see it.
struct TMesSituacao {
    Currency DiasSit;           //!< situation days of the month that count for the item
    Currency DiasCarencia;      //!< grace days of the month (counted by rules 1 and 2)
    Currency DiasDoMes;         //!< calendar days
    Currency DiasMesCalc;       //!< divisor of the month
    bool PropSitTrinta = false; //!< the company counts a month with situations as 30 days
    bool Fevereiro = false;
};

//! The effect of an item's situation rule (BDSITVER): 1 the item goes when the month is spent in
//! situations (30 days, or every day of the month), 2 it goes with the first situation day, 3 it is
//! recorded as touched by situations and goes when they cover the divisor; 0 (or another value) none.
//! An item that goes is recorded as well.
TEfeitoSituacao EfeitoSituacao(int prRegra, const TMesSituacao &prMes);

} // namespace verbasnao
} // namespace folha
