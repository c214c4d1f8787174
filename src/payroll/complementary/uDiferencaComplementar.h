#pragma once
// What the plain and the intermittent complementary payrolls share in reducing the month by what its
// earlier payrolls paid: which parts of an item are reduced, and the payment month's income-tax bases.
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <array>
#include <map>
#include <optional>

namespace folha {

class TEmpCalc;
class TIntCalc;
class TVerbaCalc;

//! Whether an item's auxiliary reference, reference and value are reduced by what was paid before: the
//! item register's flags, or the item's own (alimony shares and special items carry theirs). The register
//! is read once per item.
class TDeducaoDasVerbas {
public:
    std::array<bool, 3> operator()(const TVerbaCalc &prVerba);
    //! The item's auxiliary-reference formula is marked as deduced (the first of the three).
    bool GetDEDFORMREFAUXVER_Bool(const TVerbaCalc &prVerba) { return (*this)(prVerba)[0]; }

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

//! Whether a court order takes the INSS off the indemnified notice: the employee's own order (2, 4, 7), or
//! an employee order 1 that defers to the company's (1, 3, 6). prEmp is the company parameters positioned
//! on the employee's company (null: none read).
bool LiminarTiraAvisoIndenizado(int prLiminarColaborador, TEmpCalc *prEmp);

//! The notice item's difference limited to the projection days after the salary change: prAnterior plus
//! the difference divided by the indemnified notice days and multiplied by the days from prInicio to
//! prProjecao (both counted), in cents; the detail text says so. Nothing when the difference is not
//! positive or the days are not known.
void ProporcionalizaProjecaoAviso(TVerbaCalc &prVerba, Currency prAnterior, int prDiasAviso, TDateTime prInicio,
                                  TDateTime prProjecao);

} // namespace folha
