#pragma once
// The exclusion rules of the configuration levels applied to an employee's pay items: a rule of a
// level cancels the item it names for the days it covers (the whole item when it covers the month),
// or, with a condition, when the condition holds. Each cancelled item is recorded with the origin of
// the level whose rule cancelled it.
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

} // namespace verbasnao
} // namespace folha
