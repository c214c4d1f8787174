#pragma once
// What the plain and the intermittent complementary payrolls share in reducing the month by what its
// earlier payrolls paid: which parts of an item are reduced, and the payment month's income-tax bases.
#include "platform/Currency.h"

#include <array>
#include <map>
#include <optional>

namespace folha {

class TIntCalc;
class TVerbaCalc;

//! Whether an item's auxiliary reference, reference and value are reduced by what was paid before: the
//! item register's flags, or the item's own (alimony shares and special items carry theirs). The register
//! is read once per item.
class TDeducaoDasVerbas {
public:
    std::array<bool, 3> operator()(const TVerbaCalc &prVerba);

private:
    std::map<int, std::array<bool, 3>> FRegistro;
};

//! The income-tax bases of the payment month, net of what its earlier calculations deducted.
struct TBasesIRDoPagamento {
    Currency BaseN, DeducaoN, Base13;
};

//! Asks the interpreter for the payment month's taxed bases and leaves its own figures as they were (it
//! is asked again after the tax). None when the interpreter gives no bases.
std::optional<TBasesIRDoPagamento> BasesIRDoPagamento(TIntCalc &prIntCalc);

} // namespace folha
